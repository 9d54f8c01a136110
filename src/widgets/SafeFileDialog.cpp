#include "SafeFileDialog.h"

#include "MessageService.h"
#include "db/OpenDatabaseFiles.h"

#include <QApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QHash>
#include <QHeaderView>
#include <QLayout>
#include <QListView>
#include <QMimeDatabase>
#include <QScreen>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>

#include <algorithm>
#include <numeric>

namespace widgets {

namespace {

// Maps a purpose to the absolute path of its last folder. There is no lock, so use it from the
// user-interface thread only.
QHash<QString, QString>& lastFolders()
{
    static QHash<QString, QString> folders;
    return folders;
}

} // namespace

QIcon NameOnlyIconProvider::icon(IconType type) const { return QAbstractFileIconProvider::icon(type); }

QIcon NameOnlyIconProvider::icon(const QFileInfo& info) const
{
    QStyle* style = QApplication::style();
    if (!style)
        return {};
    // Links are tested first because isDir() follows them: a link to a folder would otherwise show
    // the plain folder icon.
    if (info.isSymLink())
        return style->standardIcon(info.isDir() ? QStyle::SP_DirLinkIcon : QStyle::SP_FileLinkIcon);
    return style->standardIcon(info.isDir() ? QStyle::SP_DirIcon : QStyle::SP_FileIcon);
}

QString NameOnlyIconProvider::type(const QFileInfo& info) const
{
    if (info.isDir())
        return QAbstractFileIconProvider::type(info); // "Folder", from the kind alone
    // MatchExtension looks at the name only; the default mode reads the file when the name is not enough
    static const QMimeDatabase mimeTypes;
    const QMimeType mime = mimeTypes.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    // A name with no known extension yields the default type, which says nothing useful, so a
    // general word is shown instead.
    if (mime.isDefault() || !mime.isValid())
        return QCoreApplication::translate("SafeFileDialog", "Arquivo");
    return mime.comment().isEmpty() ? mime.name() : mime.comment();
}

NameOnlyIconProvider& NameOnlyIconProvider::instance()
{
    static NameOnlyIconProvider provider;
    return provider;
}

bool OpenDatabaseFilesHidden::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // Over any other kind of source model no path can be asked for, so every row stays visible.
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!files)
        return true;
    return !db::OpenDatabaseFiles::contains(files->filePath(files->index(sourceRow, 0, sourceParent)));
}

SafeFileDialog::SafeFileDialog(QWidget* parent, const QString& caption, const QString& purpose)
    : QFileDialog(parent, caption, startFolder(purpose))
    , m_purpose(purpose)
{
    // before anything returns to the event loop: the model asks its icon provider from there
    setOption(QFileDialog::DontUseNativeDialog);
    setIconProvider(&NameOnlyIconProvider::instance());
    setProxyModel(new OpenDatabaseFilesHidden(this));
    fitColumns();
}

QString SafeFileDialog::typicalFileName() { return QStringLiteral("Pré-Sumário GTA 7751473 Fazenda Santa Helena.pdf"); }

void SafeFileDialog::fitColumns()
{
    // Qt sizes the details' columns for a name of some 26 letters and a size, a type and a date
    // much shorter than the workstation's language writes them, and every Qt program on the
    // machine hands the widths its last file dialog had to the next one; here each column is at
    // least as wide as what the module's folders hold, the user's wider choices kept.
    auto* files = findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* places = findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = findChild<QSplitter*>(QStringLiteral("splitter"));
    if (!files || !places || !splitter || !layout())
        return;
    QHeaderView* header = files->header();
    if (header->count() < 4)
        return;
    // a cell as the view's style measures it: its text between margins, after the icon in the
    // names' column
    const int icon = files->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, files);
    auto widest = [&](const QStringList& texts, bool withIcon = false) {
        QStyleOptionViewItem cell;
        cell.initFrom(files);
        cell.font = files->font();
        cell.fontMetrics = QFontMetrics(cell.font);
        cell.features = QStyleOptionViewItem::HasDisplay;
        if (withIcon) {
            cell.features |= QStyleOptionViewItem::HasDecoration;
            cell.decorationSize = QSize(icon, icon);
            cell.icon = files->style()->standardIcon(QStyle::SP_FileIcon);
        }
        int w = 0;
        for (const QString& t : texts) {
            cell.text = t;
            w = std::max(w, files->style()->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), files).width());
        }
        return w;
    };
    // the file system model writes sizes and dates in the system's locale
    const QLocale system = QLocale::system();
    const NameOnlyIconProvider& types = NameOnlyIconProvider::instance();
    QStringList kinds{types.type(QFileInfo(QDir::homePath()))};
    for (const char* name : {"a.pdf", "a.xlsx", "a.csv", "a.txt"})
        kinds << types.type(QFileInfo(QString::fromLatin1(name)));
    const int wanted[4] = {
        widest({typicalFileName()}, true),
        widest({system.formattedDataSize(qint64(999) * 1024 * 1024 + 1000 * 1000)}),
        widest(kinds),
        widest({system.toString(QDateTime(QDate(2027, 12, 28), QTime(23, 59, 59)), QLocale::ShortFormat)}),
    };
    int columns = 0;
    for (int section = 0; section < 4; ++section) {
        const int w = std::max(wanted[section], header->sectionSizeHint(section));
        if (header->sectionSize(section) < w)
            header->resizeSection(section, w);
        columns += header->sectionSize(section);
    }
    const int placesWidth = places->sizeHintForColumn(0) + 2 * places->frameWidth();

    // the dialog as wide as the places and the columns need, within the screen (measured on the
    // layout's geometry: a hidden view lays out its viewport only once it is shown)
    layout()->activate();
    int needed = width() - splitter->width() + placesWidth + splitter->handleWidth() + 2 * files->frameWidth()
                 + columns + files->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, files);
    if (const QScreen* s = screen())
        needed = std::min(needed, s->availableGeometry().width());
    if (needed > width())
        resize(needed, height());
    layout()->activate();
    const QList<int> sizes = splitter->sizes();
    const int both = std::accumulate(sizes.begin(), sizes.end(), 0);
    if (sizes.size() == 2 && sizes.at(0) < placesWidth)
        splitter->setSizes({placesWidth, std::max(0, both - placesWidth)});
}

QString SafeFileDialog::startFolder(const QString& purpose)
{
    const QString last = lastFolders().value(purpose);
    if (!last.isEmpty() && QDir(last).exists())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir(documents).exists())
        return documents;
    return QDir::homePath();
}

void SafeFileDialog::secureModel(QFileSystemModel& model) { model.setIconProvider(&NameOnlyIconProvider::instance()); }

bool SafeFileDialog::refuseDatabaseFile(QWidget* parent, const QString& path)
{
    if (!db::OpenDatabaseFiles::contains(path))
        return false;
    MessageService::warning(parent, QCoreApplication::translate("SafeFileDialog",
                                                                "O arquivo %1 pertence ao banco de dados aberto. "
                                                                "Escolha outro arquivo.")
                                        .arg(QDir::toNativeSeparators(path)));
    return true;
}

void SafeFileDialog::accept()
{
    // One refused file stops the whole selection and leaves the dialog open for another choice.
    for (const QString& file : selectedFiles())
        if (refuseDatabaseFile(this, file))
            return;
    QFileDialog::accept();
}

void SafeFileDialog::done(int result)
{
    if (result == QDialog::Accepted && !selectedFiles().isEmpty()) {
        const QFileInfo chosen(selectedFiles().constFirst());
        // A chosen folder is remembered itself, a file by its parent: /a/b.pdf stores /a.
        lastFolders().insert(m_purpose, chosen.isDir() ? chosen.absoluteFilePath() : chosen.absolutePath());
    }
    QFileDialog::done(result);
}

} // namespace widgets
