#include "wizard/frmdist1.h"
#include "dist1_support.h"
#include "frame/inputs.h"
#include <QLineEdit>
#include <QDebug>
namespace {
using dist1_test::WizardTest;
class Dist1Scratch : public WizardTest {};
TEST_F(Dist1Scratch, Focus)
{
    frmdist1& s = form<frmdist1>();
    s.show_screen();
    settle();
    QObject::connect(qApp, &QApplication::focusChanged, [](QWidget* a, QWidget* b) {
        qDebug() << "focus" << (a ? a->objectName() : "-") << "->" << (b ? b->objectName() : "-");
    });
    qDebug() << "click next";
    QTest::mouseClick(s.picnext, Qt::LeftButton);
    qDebug() << "after click" << shown;
    settle();
    qDebug() << "after settle" << (focused() ? focused()->objectName() : "none");
}
}
