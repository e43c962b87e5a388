#include "results/pdf_file.h"

#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTime>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio> // renameat2
#include <map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The highest number a taken name is given: "... (999).pdf".
constexpr int k_last_number = 999;

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Why the system refused to write a file, in plain words.
QString write_cause(int err)
{
    switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: // the file may grow no further here
        return QStringLiteral("the disk is full");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("the folder cannot be written");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("the folder does not exist");
    case ENAMETOOLONG:
        return QStringLiteral("the name of the file is too long");
    default:
        return QStringLiteral("the disk could not be written");
    }
}

class FileHandle {
public:
    FileHandle() = default;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle()
    {
        if (fd >= 0)
            ::close(fd);
    }
    int fd = -1;
};

// Makes a new, empty file in `dir` for a PDF in the making, named with a
// leading dot so that it stays out of sight until it is whole. Returns its
// path, or "" with errno telling why.
QString make_temporary_file(const QString& dir, const QString& what, FileHandle& file, mode_t mode = 0666)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path =
            QDir(dir).filePath(QStringLiteral(".%1 %2.part")
                                   .arg(what)
                                   .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        file.fd = ::open(encoded(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (file.fd >= 0)
            return path;
        if (errno != EEXIST)
            return QString();
    }
    return QString();
}

// Whether the file holds a whole PDF: its header, and at its end the
// trailer, "startxref" with the place of the cross-reference table, which
// is found there, then "%%EOF".
bool is_whole_pdf(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size < 64)
        return false;
    char head[5];
    if (::pread(fd, head, sizeof head, 0) != sizeof head || QByteArray(head, sizeof head) != "%PDF-")
        return false;
    const off_t tail_size = std::min<off_t>(st.st_size, 2048);
    QByteArray tail(tail_size, '\0');
    if (::pread(fd, tail.data(), tail_size, st.st_size - tail_size) != tail_size)
        return false;
    tail = tail.trimmed();
    const qsizetype start = tail.lastIndexOf("startxref");
    if (!tail.endsWith("%%EOF") || start < 0 || !tail.left(start).contains("trailer"))
        return false;
    bool ok = false;
    const qint64 xref = tail.mid(start + 9, tail.size() - 5 - start - 9).trimmed().toLongLong(&ok);
    if (!ok || xref <= 0 || xref >= st.st_size)
        return false;
    char word[4];
    return ::pread(fd, word, sizeof word, xref) == sizeof word && QByteArray(word, sizeof word) == "xref";
}

// Why a file was not written whole, where the painter cannot tell: what the
// system answers when the file is made to grow once more (a full disk
// refuses at once). 0 when it grows.
int growth_error(int fd)
{
    static const QByteArray zeros(64 * 1024, '\0');
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return errno;
    off_t at = st.st_size;
    for (int i = 0; i < 16; ++i) {
        const ssize_t n = ::pwrite(fd, zeros.constData(), std::size_t(zeros.size()), at);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        at += n;
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Writes the folder's entries to the disk, so that the new name lasts.
void sync_folder(const QString& dir)
{
    FileHandle folder;
    folder.fd = ::open(encoded(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder.fd >= 0)
        ::fsync(folder.fd);
}

} // namespace

QString print_base_name(const QString& name)
{
    QString n = QFileInfo(name).fileName();
    if (n.endsWith(QStringLiteral(".rpt"), Qt::CaseInsensitive))
        n.chop(4);
    if (n.isEmpty())
        n = QStringLiteral("report");
    return n;
}

namespace {

// Paints a PDF of Letter pages into the new, empty file `temporary` (open as
// `file`), then checks that it is whole and on the disk. Returns "" when it
// is, else why not, starting with `not_written`. The print system is never
// asked: the pages are the writer's own.
QString paint_whole_pdf(const FileHandle& file, const QString& temporary, bool landscape, const PagePainter& paint,
                        const QString& not_written)
{
    const auto failed = [&](const QString& text, int err) {
        return err != 0 ? QStringLiteral("%1 because %2").arg(text, write_cause(err)) : text;
    };
    QString painted;
    {
        QPdfWriter writer(temporary);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setCreator(QStringLiteral("OD/YX"));
        if (landscape)
            writer.setPageOrientation(QPageLayout::Landscape);
        painted = paint(writer);
    }
    if (!painted.isEmpty()) {
        const int err = growth_error(file.fd);
        return failed(err != 0 ? not_written : not_written + QStringLiteral(" (%1)").arg(painted), err);
    }
    // The writer does not hear of a write the disk refused: the file itself
    // must be whole, and on the disk.
    if (::fsync(file.fd) != 0)
        return failed(not_written, errno);
    if (!is_whole_pdf(file.fd))
        return failed(not_written, growth_error(file.fd));
    return QString();
}

} // namespace

QString write_pdf(const QString& dir, const QString& what, date_t when, bool landscape, const PagePainter& paint,
                  QString& error)
{
    const QString no_file = QStringLiteral("no new PDF file could be made in the folder %1").arg(native(dir));
    FileHandle file;
    const QString temporary = make_temporary_file(dir, what, file);
    if (temporary.isEmpty()) {
        error = QStringLiteral("%1 because %2").arg(no_file, write_cause(errno));
        return QString();
    }
    bool named = false;
    const auto remove_temporary = qScopeGuard([&] {
        if (!named)
            ::unlink(encoded(temporary).constData());
    });

    const QString not_written = QStringLiteral("the PDF file %1 could not be written")
                                    .arg(native(QDir(dir).filePath(pdf_file_name(what, when))));
    error = paint_whole_pdf(file, temporary, landscape, paint, not_written);
    if (!error.isEmpty())
        return QString();

    int err = 0;
    const QString path = name_pdf_file(temporary, dir, what, when, &err);
    if (path.isEmpty()) {
        const QString first = pdf_file_name(what, when);
        const QString taken = QStringLiteral("the names \"%1\" to \"%2 (%3).pdf\" are all taken")
                                  .arg(first, first.chopped(4))
                                  .arg(k_last_number);
        error = QStringLiteral("%1 because %2").arg(no_file, err != 0 ? write_cause(err) : taken);
        return QString();
    }
    named = true;
    sync_folder(dir);
    return path;
}

PrintCopy::~PrintCopy()
{
    if (!path_.isEmpty())
        ::unlink(encoded(path_).constData());
}

bool PrintCopy::write(const QString& dir, const QString& what, bool landscape, const PagePainter& paint, QString& error)
{
    FileHandle file;
    // A participant's figures: readable by the participant alone.
    const QString temporary = make_temporary_file(dir, what, file, 0600);
    if (temporary.isEmpty()) {
        error = QStringLiteral("no copy for the printer could be made in the folder %1 because %2")
                    .arg(native(dir), write_cause(errno));
        return false;
    }
    path_ = temporary;
    error = paint_whole_pdf(file, temporary, landscape, paint,
                            QStringLiteral("the copy for the printer %1 could not be written").arg(native(temporary)));
    return error.isEmpty();
}

QString pdf_label(const QString& name)
{
    const QString base = print_base_name(name).toLower();
    static const std::map<QString, QString> labels = {
        {QStringLiteral("lumpsum"), QStringLiteral("lump sum")},
        {QStringLiteral("partial"), QStringLiteral("partial lump sum")},
        {QStringLiteral("periodic"), QStringLiteral("periodic")},
        {QStringLiteral("schedule"), QStringLiteral("schedule")},
        {QStringLiteral("schefix"), QStringLiteral("schedule")},
        {QStringLiteral("schelife"), QStringLiteral("schedule")},
    };
    if (auto it = labels.find(base); it != labels.end())
        return it->second;
    QString label = print_base_name(name);
    label.replace(QLatin1Char('_'), QLatin1Char(' '));
    // Only what a file name may hold on every system.
    for (QChar& c : label)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32)
            c = QLatin1Char(' ');
    label = label.simplified();
    return label.isEmpty() ? QStringLiteral("report") : label;
}

QString pdf_file_name(const QString& what, date_t when)
{
    // The clock's days since 30 December 1899, the time of day as a fraction.
    // The name carries the minute the clock showed: the fraction is read to
    // the nearest millisecond (so that 15:04:00, stored a hair under, stays
    // 15.04), and the seconds are dropped, never rounded up. Date and time
    // are the wall clock's and are put together as read, not by adding
    // seconds to midnight (a day with a clock change would shift the hour).
    double day = std::floor(when);
    qint64 msecs = qRound64((when - day) * 86400000.0);
    if (msecs >= 86400000) { // within half a millisecond of midnight
        day += 1;
        msecs = 0;
    }
    const QDate date = QDate(1899, 12, 30).addDays(qint64(day));
    const QTime minute = QTime::fromMSecsSinceStartOfDay(int(msecs / 60000 * 60000));
    return QStringLiteral("%1 %2 %3.pdf")
        .arg(what, date.toString(QStringLiteral("yyyy-MM-dd")), minute.toString(QStringLiteral("HH.mm")));
}

QString name_pdf_file(const QString& file, const QString& dir, const QString& what, date_t when, int* error)
{
    const QString first = pdf_file_name(what, when);
    const QString stem = first.chopped(4); // without ".pdf"
    const QByteArray from = encoded(file);
    int err = EEXIST;
    for (int n = 1; n <= k_last_number && err == EEXIST; ++n) {
        const QString path = QDir(dir).filePath(n == 1 ? first : QStringLiteral("%1 (%2).pdf").arg(stem).arg(n));
        const QByteArray to = encoded(path);
        // Never over an existing file: the rename fails where the name is taken.
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
            return path;
        err = errno;
        if (err == EINVAL || err == ENOSYS || err == EOPNOTSUPP) {
            // A file system without that rename: a second name, which is never
            // made over an existing file either, then the first name goes.
            if (::link(from.constData(), to.constData()) == 0) {
                ::unlink(from.constData());
                return path;
            }
            err = errno;
        }
    }
    if (error)
        *error = err == EEXIST ? 0 : err;
    return QString();
}
