/*
 * Lets the user pick files while keeping the open databases' files out of reach. The constructor
 * installs an icon provider that judges entries by kind and name, and a proxy that hides the
 * database files; accept() repeats that check on the final selection, since a hidden name can
 * still be typed. When the dialog ends with a choice, done() records its folder under the dialog's
 * purpose, and startFolder() reads it for the next one. That table is shared by the dialogs of the
 * process and lives in memory only.
 */
#include "SafeFileDialog.h"

#include "MessageService.h"
#include "db/OpenDatabaseFiles.h"

#include <QApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QHash>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QStyle>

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
    // A native dialog ignores proxy models, so the option above has to be set before this call.
    setProxyModel(new OpenDatabaseFilesHidden(this));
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
