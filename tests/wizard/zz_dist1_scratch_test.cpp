#include "wizard/frmdrate.h"
#include "dist1_support.h"
#include "frame/inputs.h"
#include <QCheckBox>
#include <QDebug>
namespace {
using dist1_test::WizardTest;
class Dist1Scratch : public WizardTest {};
TEST_F(Dist1Scratch, Focus)
{
    frmdrate& s = form<frmdrate>();
    s.show_screen();
    settle();
    auto dump = [&](const char* what) {
        QString t;
        for (int i = 0; i < 5; ++i) t += s.chkrate->value(i) ? "1" : "0";
        qDebug() << what << t << (focused() ? focused()->objectName() : "none");
    };
    QObject::connect(s.chkrate, &CheckArray::Click, [&](int i) { qDebug() << "Click" << i; });
    for (int b : {1, 2, 3, 4, 2, 0}) {
        QTest::mouseClick(s.chkrate->at(b), Qt::LeftButton);
        dump(qPrintable(QString::number(b)));
    }
}
}
