// The codes of the scenario, named. Their values are the numbers the tables,
// the report templates and the result screens use, so they stay plain ints.
#pragma once

// Method of distribution (`method`).
namespace method_code {
enum : int {
    none = 0,             // nothing chosen, or the rollover note only
    lump_sum = 1,         // full lump sum
    periodic = 2,         // periodic payments
    partial_lump_sum = 3, // partial amount certain, then periodic payments
};
} // namespace method_code

// Payments per year (`freq`).
namespace freq_code {
enum : int {
    none = 0,
    annually = 1,
    semi_annually = 2,
    quarterly = 4,
    monthly = 12,
};
} // namespace freq_code

// Length of payment (`paylength`).
namespace paylength_code {
enum : int {
    none = 0,
    number_of_payments = 1,
    dollar_amount = 2,
    life_expectancy = 3,
};
} // namespace paylength_code
