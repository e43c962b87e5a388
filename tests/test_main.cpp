/*
 * Runs the Google Test cases inside a QApplication, defaulting to Qt's offscreen platform and
 * registering the wizard and result screens first.
 */
#include "results/result_screens.h"
#include "wizard/wizard_screens.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    add_wizard_screens();
    add_result_screens();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
