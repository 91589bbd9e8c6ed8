// Stand-ins until the Utilities menu is built, so that the tree links.
#include "utils/utils.h"

// Gives the utilities' functions bodies that do nothing and return empty or fixed results, enough
// for callers to link. The real definitions carry the same names, so a program can link one set or
// the other for a given function, not both.
void UtilOps() {}
void UtilOpsMenu(std::int16_t, std::int16_t) {}
void UtilOpsStatsMenu(std::int16_t, std::int16_t) {}
void UtilOpsCopyMenu(std::int16_t, std::int16_t) {}
std::int16_t UM_MenuChange(std::int16_t, std::int16_t n) { return n; }
// Draws nothing but still hands back the new item, so a caller's selection moves on.
std::int16_t US_MenuChange(std::int16_t, std::int16_t n) { return n; }
std::int16_t UC_MenuChange(std::int16_t, std::int16_t n) { return n; }
void AutoBackupToggle() {}
void SwapCollname() {}
std::string collname_file_bytes(const char *) { return {}; }
void StatsUtil() {}
void BasicStats() {}
BasicStatsFigures basic_stats_figures() { return {}; }
void DataPlotP(std::int16_t) {}
// Not all zero: the member defaults apply, so earliest is 3000 and low is 1000000.
PlotFigures plot_figures(std::int16_t) { return {}; }
void CopyUtil() {}
void CopytoNewFile() {}
void MovetoNewFile() {}
void CopytoModemFile() {}
void PrintDiskRecord(std::string &, std::int16_t, std::int16_t) {}
std::int16_t SaveDBFDataFile(const char *) { return 0; }
std::string copy_file_bytes() { return {}; }
std::string modem_file_bytes() { return {}; }
std::string dbf_file_bytes() { return {}; }
std::string dbf_export_name(const char *) { return {}; }
