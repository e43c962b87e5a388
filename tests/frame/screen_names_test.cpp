// The list of screens named from elsewhere: each name is its class's, so
// that showing or unloading by the list reaches the real screen.
#include "frame/screen.h"
#include "results/frmlump.h"
#include "results/frmparti.h"
#include "results/frmperio.h"
#include "wizard/frmdist.h"
#include "wizard/frmdist1.h"
#include "wizard/frmdist2.h"
#include "wizard/frmdist3.h"
#include "wizard/frmdrate.h"

#include <gtest/gtest.h>

namespace {

template <class T>
QString class_name()
{
    return QString::fromLatin1(T::staticMetaObject.className());
}

TEST(ScreenNames, EachNameIsItsClass)
{
    const std::vector<std::pair<screen_id, QString>> classes = {
        {screen_id::frmlump, class_name<frmlump>()},   {screen_id::frmperio, class_name<frmperio>()},
        {screen_id::frmparti, class_name<frmparti>()}, {screen_id::frmdist3, class_name<frmdist3>()},
        {screen_id::frmdrate, class_name<frmdrate>()}, {screen_id::frmdist2, class_name<frmdist2>()},
        {screen_id::frmdist1, class_name<frmdist1>()}, {screen_id::frmdist, class_name<frmdist>()},
    };
    for (const auto& [id, name] : classes)
        EXPECT_EQ(QString::fromLatin1(screen_name(id)), name);
    // Every name of the list once.
    QStringList names;
    for (screen_id id : all_screen_ids)
        names << QString::fromLatin1(screen_name(id));
    EXPECT_EQ(names.removeDuplicates(), 0);
    EXPECT_EQ(names.size(), static_cast<int>(all_screen_ids.size()));
}

} // namespace
