// Placeholder so that the folder's library has a source; removed once the folder has real sources.
