// hoardix's finance figures of the open collection: what it is worth, what
// it cost, and the current record's share and gain.
#pragma once

#include <cstdint>

namespace hoardix {

extern double filevalue;    // sum of value over records 0 to filecount
extern double paidout;      // sum of price over records 0 to filecount
extern double pctgfile;     // the current record's share of filevalue, in percent
extern double pctgchange;   // the current record's gain over its price, in percent
extern double amountchange; // the current record's gain over its price, in money

// Recomputes filevalue and paidout over slots 0 to filecount.
void GlobalFinance();
// Recomputes pctgfile, amountchange and (for a price above 0) pctgchange for
// one slot; changes nothing while filevalue is not above 0.
void FigureFinanceData(std::int16_t slot);

} // namespace hoardix
