// Support of the result screen tests: a program folder with its database, a
// fixed clock, every modal box answered and logged, a stand-in rate screen,
// the summary row and PDF files read back.
#pragma once

#include "core/conversions.h"
#include "core/database.h"
#include "frame/frmmsg.h"
#include "frame/mdifrmd.h"
#include "frame/modal.h"
#include "core/module1.h"
#include "frame/screen.h"
#include "results/frmclaim.h"
#include "results/printing.h"
#include "support/program_folder.h"

#include <QCoreApplication>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace result_test {

// A closing message, checked to read as written: no invisible or
// substitute character in it (a path copied from it is the real path), and
// no report called by its template file.
inline QString plain_message(const QString& text)
{
    for (const QChar c : text)
        EXPECT_TRUE(c.category() != QChar::Other_Format && c != QChar(0x00A0))
            << "U+" << QString::number(c.unicode(), 16).toStdString() << " in: " << text.toStdString();
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\"[^\"]*\\.rpt\""))))
        << "a template named in: " << text.toStdString();
    return text;
}

// What the modal boxes showed, in order: "claim" for the disclaimer, the
// message text for the OK box.
struct ModalLog {
    QStringList shown;
    int claims() const { return static_cast<int>(shown.count(QStringLiteral("claim"))); }
    QStringList messages() const
    {
        QStringList m = shown;
        m.removeAll(QStringLiteral("claim"));
        return m;
    }
};

// The scenarios the result screen tests start from (1 March 2010).
// Periodic payments: 10,000.00, 24 monthly payments from this month.
inline void periodic_scenario()
{
    Module1& m = module1();
    m.method = method_code::periodic;
    m.curvalue = 10000;
    m.frstmonth = 3;
    m.frstyear = 2010;
    m.freq = freq_code::monthly;
    m.paylength = paylength_code::number_of_payments;
    m.payments = 24;
    m.rates = {5, 7};
    m.partage = 60;
    m.lifeendage = 85;
}

// Balance 20,000.00, first payment this month, partial lump sum 10,000.00,
// one monthly payment from April 2010.
inline void partial_scenario()
{
    Module1& m = module1();
    m.method = method_code::partial_lump_sum;
    m.curvalue = 20000;
    m.partial = 10000;
    m.frstmonth = 3;
    m.frstyear = 2010;
    m.scndmonth = 4;
    m.scndyear = 2010;
    m.freq = freq_code::monthly;
    m.paylength = paylength_code::number_of_payments;
    m.payments = 1;
    m.fixamount = 0;
    m.partage = 70;
    m.lifeendage = 90;
    m.rates = {5};
}

// 10,000.00 paid out on 1 March 2011, 365 days from today.
inline void lump_scenario()
{
    Module1& m = module1();
    m.method = method_code::lump_sum;
    m.paylength = paylength_code::none;
    m.curvalue = 10000;
    m.frstmonth = 3;
    m.frstyear = 2011;
    m.payments = 0;
    m.rates = {5};
}

class ResultScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        install_font_substitutes();
        ASSERT_EQ(open_db(), "");
        ASSERT_TRUE(out_.isValid());
        set_report_output_dir(out_.path());
        set_force_pdf(true);
        main_window().show();
        // 1 March 2010, in the afternoon: the dates drop the time of day.
        set_clock(make_date(2010, 3, 1) + 0.6);
        set_modal_hook([this](QDialog& box) {
            if (auto* claim = qobject_cast<frmclaim*>(&box)) {
                log_.shown << QStringLiteral("claim");
                claim_shown(*claim);
                claim->cmdok->click();
            } else if (auto* msg = qobject_cast<frmmsg*>(&box)) {
                log_.shown << module1().msgtext;
                message_shown(module1().msgtext);
                msg->cmdok->click();
            } else {
                log_.shown << QStringLiteral("other");
            }
        });
        // The rate screen the result screens return to.
        rate_screen_ = new Screen(screen_host());
        rate_screen_->setObjectName(QStringLiteral("frmdrate"));
        screens::registry()[QStringLiteral("frmdrate")] = rate_screen_;
        Module1& m = module1();
        m.fee = 80;
    }
    void TearDown() override
    {
        // Screens outlive a test; the next one in this process loads afresh.
        screens::unload_all();
        clear_modal_hook();
        clear_clock();
        set_force_pdf(false);
        set_report_output_dir(QString());
    }

    // What a suite records besides the log, as each box shows.
    virtual void claim_shown(frmclaim&) {}
    virtual void message_shown(const QString&) {}

    // Lets queued work (timers of 0 ms) run.
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    static QVariant tervik(const char* field)
    {
        Recordset& t = *module1().rstervik;
        t.move_first();
        return t.field(QString::fromLatin1(field));
    }

    static void set_tervik(const std::vector<std::pair<const char*, QVariant>>& fields)
    {
        Recordset& t = *module1().rstervik;
        t.move_first();
        t.edit();
        for (const auto& [name, value] : fields)
            t.set_field(QString::fromLatin1(name), value);
        t.update();
    }

    // Text of a PDF file, blanks squeezed.
    static QString pdf_text(const QString& path)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }

    // Pixel sizes of the images a PDF file holds (`pdfimages -list`).
    static std::vector<QSize> pdf_images(const QString& path)
    {
        QProcess p;
        p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
        p.waitForFinished(60000);
        std::vector<QSize> sizes;
        const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
        for (const QString& line : lines.mid(2)) { // after the two heading lines
            const QStringList f = line.simplified().split(QLatin1Char(' '));
            if (f.size() > 4)
                sizes.emplace_back(f[3].toInt(), f[4].toInt());
        }
        return sizes;
    }

    QString pdf_path(const QString& name) const { return out_.filePath(name); }

    ProgramFolder folder_;
    QTemporaryDir out_;
    ModalLog log_;
    Screen* rate_screen_ = nullptr;
};

} // namespace result_test
