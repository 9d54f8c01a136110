#pragma once
// The file dialog of the module. Qt's own dialog, listing a folder, opens each file whose type its
// name does not tell (to read the first bytes) and closes it again; for a file of an open SQLite
// database that close drops the connection's locks and later saves are lost (see
// db/OpenDatabaseFiles.h). This dialog is always Qt's widget dialog (a platform dialog runs inside
// the process and reads files the same way), with an icon provider that never opens a file; it
// does not show the open databases' files and refuses them as a choice. It starts in the folder last
// chosen for the same purpose, else in the user's documents folder, wide enough for the names and
// the details of the files the module reads and writes.

#include <QAbstractFileIconProvider>
#include <QFileDialog>
#include <QSortFilterProxyModel>

class QFileSystemModel;

namespace widgets {

// Icons by kind (folder, file, link) and the type from the file's name only: never opens a file.
class NameOnlyIconProvider final : public QAbstractFileIconProvider {
public:
    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

    // One for the whole process (models keep a pointer to it).
    static NameOnlyIconProvider& instance();
};

// Hides the open databases' files from the views over a QFileSystemModel.
class OpenDatabaseFilesHidden final : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};

class SafeFileDialog : public QFileDialog {
    Q_OBJECT
public:
    // purpose names what the chosen files are for ("report-pdf"): each purpose remembers its folder.
    SafeFileDialog(QWidget* parent, const QString& caption, const QString& purpose);

    // The folder a dialog for purpose starts in: the one chosen last for it in this session, else
    // the user's documents folder, else the home folder.
    static QString startFolder(const QString& purpose);

    // Makes a file system model that Qt built into another of its dialogs (the print dialog's file
    // name completer) read names only. Call it before the event loop runs again: the model asks
    // its icon provider from there.
    static void secureModel(QFileSystemModel& model);

    // Whether the path is one of the open databases' files; then the user is told so.
    static bool refuseDatabaseFile(QWidget* parent, const QString& path);

    // A name of the length the module's files have (a pre-summary named after its permit and farm,
    // a report with its day), which the names column shows whole.
    static QString typicalFileName();

public slots:
    void accept() override;

protected:
    void done(int result) override;

private:
    void fitColumns();

    QString m_purpose;
};

} // namespace widgets
