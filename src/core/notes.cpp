/*
 * Chooses the disclaimer notes for a length-of-payment option: the four general notes always, then
 * for the three periodic options the periodic note, the projection note for life expectancy only,
 * and the IRS note last.
 */
#include "core/notes.h"

QStringList disclaimer_notes(paylength_code paylength)
{
    QStringList list{QString::fromLatin1(notes::rates), QString::fromLatin1(notes::change),
                     QString::fromLatin1(notes::estimate), QString::fromLatin1(notes::tax)};
    // A full lump sum, or no option at all, gets only the four general notes.
    if (paylength == paylength_code::number_of_payments || paylength == paylength_code::dollar_amount
        || paylength == paylength_code::life_expectancy) {
        list << QString::fromLatin1(notes::periodic);
        if (paylength == paylength_code::life_expectancy)
            list << QString::fromLatin1(notes::projection);
        list << QString::fromLatin1(notes::irs);
    }
    return list;
}
