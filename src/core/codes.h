// The codes of the scenario, typed: a method is never compared with a bare
// number. Their values are the numbers the tables and the report templates
// use; `code_value` and the `_from_value` readers convert only where the
// scenario meets the database.
#pragma once

#include <type_traits>

// Method of distribution (`method`).
enum class method_code : int {
    none = 0,             // nothing chosen, or the rollover note only
    lump_sum = 1,         // full lump sum
    periodic = 2,         // periodic payments
    partial_lump_sum = 3, // partial amount certain, then periodic payments
};

// Payments per year (`freq`).
enum class freq_code : int {
    none = 0,
    annually = 1,
    semi_annually = 2,
    quarterly = 4,
    monthly = 12,
};

// Length of payment (`paylength`).
enum class paylength_code : int {
    none = 0,
    number_of_payments = 1,
    dollar_amount = 2,
    life_expectancy = 3,
};

// The number a code is stored as in the tables.
template <class Code>
    requires std::is_enum_v<Code>
constexpr int code_value(Code c)
{
    return static_cast<int>(c);
}

// The payments a year of a frequency (0 for none).
constexpr int per_year(freq_code f)
{
    return static_cast<int>(f);
}

// A length of payment as stored in the summary row; an unknown number reads
// as none.
constexpr paylength_code paylength_from_value(int v)
{
    switch (v) {
    case 1:
        return paylength_code::number_of_payments;
    case 2:
        return paylength_code::dollar_amount;
    case 3:
        return paylength_code::life_expectancy;
    default:
        return paylength_code::none;
    }
}
