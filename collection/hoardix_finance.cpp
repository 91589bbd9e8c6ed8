#include "collection/hoardix_finance.h"

#include "collection/record_store.h"

namespace hoardix {

double filevalue = 0;
double paidout = 0;
double pctgfile = 0;
double pctgchange = 0;
double amountchange = 0;

void GlobalFinance() {
    double total_value = 0;
    double total_price = 0;
    if (value != nullptr) {
        const int last = filecount < STORE_SLOTS ? filecount : STORE_SLOTS - 1;
        for (int slot = 0; slot <= last; ++slot) {
            total_value += value[slot];
            total_price += price[slot];
        }
    }
    filevalue = total_value;
    paidout = total_price;
}

void FigureFinanceData(std::int16_t slot) {
    if (!(filevalue > 0))
        return;
    if (slot < 0 || slot >= STORE_SLOTS || value == nullptr)
        return;
    // The old program worked in the coprocessor's extended precision: the
    // quotient with the single-precision 100 first, then the product, the
    // result stored as a double.
    const long double hundred = 100.0f;
    const long double v = value[slot];
    const long double p = price[slot];
    pctgfile = static_cast<double>(v * (hundred / static_cast<long double>(filevalue)));
    amountchange = static_cast<double>(v - p);
    if (p > 0)
        pctgchange = static_cast<double>((v - p) * (hundred / p));
}

} // namespace hoardix
