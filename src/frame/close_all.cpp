#include "frame/close_all.h"

#include "frame/mdifrmd.h"
#include "core/module1.h"
#include "frame/screen.h"

void close_all()
{
    using screens::unload_named;
    switch (module1().method) {
    case method_code::lump_sum:
        unload_named(QStringLiteral("frmlump"));
        break;
    case method_code::periodic:
        unload_named(QStringLiteral("frmperio"));
        unload_named(QStringLiteral("frmdist3"));
        break;
    case method_code::partial_lump_sum:
        unload_named(QStringLiteral("frmparti"));
        unload_named(QStringLiteral("frmdist3"));
        break;
    default:
        break;
    }
    for (const char* name : {"frmdnote", "frmdrate", "frmdist2", "frmdist1", "frmdist"})
        unload_named(QString::fromLatin1(name));
    main_window().unload();
}
