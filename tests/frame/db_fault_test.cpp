// The handler guard: a database fault becomes one plain message naming the
// file and what failed, and the handler that raised it ends there.
#include "frame/guard.h"

#include "frame/frmmsg.h"
#include "frame/modal.h"
#include "core/module1.h"
#include "support/program_folder.h"

#include <gtest/gtest.h>

namespace {

// Each case pairs the text a db_error carries with the cause db_fault_text must put in its
// message. Engine texts beginning "database error:" become a plain phrase, and their trailing
// "Unable to ..." part is dropped. An engine text with no known phrase keeps only what follows the
// prefix. Texts from the record layer pass through unchanged.
struct CauseCase {
    const char* name;
    const char* raised; // the text of the db_error
    const char* shown;  // what the message says failed
};

class FaultWording : public ::testing::TestWithParam<CauseCase> {};

TEST_P(FaultWording, NamesTheFileAndThePlainCause)
{
    ProgramFolder folder;
    // The database must open first, with an empty string meaning no error, so that the message has
    // a file path to name.
    ASSERT_EQ(open_db(), "");
    const QString text = db_fault_text(db_error(GetParam().raised));
    EXPECT_EQ(text, QStringLiteral("The database file %1 could not be used: %2. What you asked for was not done.")
                        .arg(folder.path("halvoran.db"), QString::fromLatin1(GetParam().shown)))
        << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Guard, FaultWording,
    ::testing::Values(CauseCase{"TableGone", "database error: no such table: schedule Unable to execute statement",
                                "the table \"schedule\" is missing"},
                      CauseCase{"Locked", "database error: database is locked Unable to fetch row",
                                "the file is in use by another program"},
                      CauseCase{"ReadOnly", "database error: attempt to write a readonly database Unable to fetch row",
                                "the file may only be read, not written"},
                      CauseCase{"DiskFull", "database error: database or disk is full Unable to fetch row",
                                "the disk is full"},
                      CauseCase{"Damaged", "database error: database disk image is malformed Unable to fetch row",
                                "the file is damaged"},
                      CauseCase{"RecordLayer", "the table \"tervik\" is missing", "the table \"tervik\" is missing"},
                      CauseCase{"NoCurrentRow", "no current row in \"tervik\"", "no current row in \"tervik\""},
                      CauseCase{"UnknownEngineText", "database error: something odd", "something odd"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Guard, AFaultEndsTheHandlerWithOneMessage)
{
    ProgramFolder folder;
    ASSERT_EQ(open_db(), "");
    QStringList shown;
    // The hook stands in for the user. It records the message text left in module1 and accepts
    // each box, so no dialog waits for input.
    set_modal_hook([&](QDialog& box) {
        shown << module1().msgtext;
        box.accept();
    });
    bool after_fault = false;
    // guarded returns false when the handler raised a db_error. The statement after the throw must
    // never run, which after_fault checks.
    EXPECT_FALSE(guarded([&] {
        throw db_error("database error: database is locked");
        after_fault = true;
    }));
    EXPECT_FALSE(after_fault);
    // One fault gives exactly one message, and that message names the database file.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(folder.path("halvoran.db")));

    // A handler that runs through shows nothing.
    bool ran = false;
    // A handler that runs through returns true, and the count stays at one.
    EXPECT_TRUE(guarded([&] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_EQ(shown.size(), 1);
    // Clearing the hook stops it from catching dialogs in later tests.
    clear_modal_hook();
}

} // namespace
