// hoardix's type chooser: the collection types of the program directory in
// the list box, for a new collection.
#pragma once

namespace hoardix {

// Lets the user choose one of the types of SUPPORT.000 for a new collection
// (a list box of their names; with one type, that one). The chosen letter,
// or 0 when there is no type.
char GetDataBases();

// Reads SUPPORT.000 and the type names of its first 26 letters into the
// list-box rows (list1 entries 0 to n - 1, listboxlen n - 1), as GetDataBases
// shows them; letters receives the letters (at least 27 bytes). Returns n; 0,
// with the rows untouched, when there is no type.
int list_collection_types(char *letters);

} // namespace hoardix
