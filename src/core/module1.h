// The shared module: the one scenario every screen reads and writes, the
// database handles and the shared procedures.
#pragma once

#include "core/codes.h"
#include "core/conversions.h"
#include "core/database.h"

#include <QString>
#include <memory>
#include <vector>

struct Module1 {
    // Database handles, open for the whole run.
    Database db;
    std::unique_ptr<Recordset> rslifexp;
    std::unique_ptr<Recordset> rsjoinlife;
    std::unique_ptr<Recordset> rsrate;
    std::unique_ptr<Recordset> rsschedule;
    std::unique_ptr<Recordset> rstervik;

    // Scenario.
    date_t birthdate = 0;
    date_t benebirthdate = 0;
    int curage = 0;
    int startage = 0;
    int benecurage = 0;
    bool in_lastyear = false; // the year chosen last is the last year of its list
    int frstmonth = 0;
    int frstyear = 0;
    int scndmonth = 0;
    int scndyear = 0;
    int frmheight = 0;
    int frmwidth = 0;
    double mditop = 0;
    double mdileft = 0;
    method_code method = method_code::none;
    freq_code freq = freq_code::none;
    double fixamount = 0;
    int payments = 0;
    paylength_code paylength = paylength_code::none;
    double curvalue = 0;
    double partial = 0;
    double startvalue = 0;
    double scndvalue = 0;
    double totalvalue = 0;
    double porttop = 0;
    double portleft = 0;
    int portindex = 0;
    std::vector<double> rates;
    int fee = 0;
    QString msgtext;
    int partage = 0;
    int beneage = 0;
    double lifeendage = 0;
    bool answer = false; // the yes/no box was last answered YES
    QString helpfile;

    QString get_freq_name() const;
    void reset_vars();
    void set_form_size();
};

// The program-wide instance.
Module1& module1();
// Folder of the program (the database, help file and templates live there).
QString program_dir();
void set_program_dir(const QString& dir);

// Opens the database of the program's folder with its five tables, sets the
// help path, the fee and in_lastyear. Returns an empty text on success, else
// the message to show (naming the file and what is wrong).
QString open_db();
