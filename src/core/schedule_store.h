// Table schedule as the result screens write it and the charts read it.
#pragma once

#include "core/schedule_calc.h"

#include <vector>

class Database;
class Recordset;

// Empties the table.
void clean_table(Database& db, Recordset& rsschedule);
// Makes the rows, in payment order, the whole content of the table: the old
// rows are removed and the new ones written in one transaction.
void store_schedule(Database& db, Recordset& rsschedule, const std::vector<schedrow>& rows);
// The rows of the table in table order.
std::vector<schedrow> read_schedule(Recordset& rsschedule);

// The same on the program's open database (module1's handles).
void clean_table();
void store_schedule(const std::vector<schedrow>& rows);
std::vector<schedrow> read_schedule();
