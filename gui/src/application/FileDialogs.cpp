// The application's file dialogs. Filters are Qt name filters ("Style File (*.sty)");
// a null `dir` means "not given": the dialog then starts in the current document
// folder and moves it to where the user went.
#include "gui/VynApplication.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace VynSystem {

namespace {

const char kFilterSeparator[] = ";;";

// The patterns of a filter: the text in its parentheses (or the whole filter),
// split at blanks, a lone "*" read as "*.*".
QStringList filterPatterns(const QString& filter)
{
    static const QRegularExpression withPatterns(
        QStringLiteral("^(.*)\\(([a-zA-Z0-9_.*? +;#\\-\\[\\]@\\{\\}/!<>\\$%&=^~:\\|]*)\\)$"));
    const QRegularExpressionMatch match = withPatterns.match(filter);
    QStringList patterns = (match.hasMatch() ? match.captured(2) : filter).split(QLatin1Char(' '));
    const int lone = patterns.indexOf(QStringLiteral("*"));
    if (lone >= 0)
        patterns[lone] = QStringLiteral("*.*");
    return patterns;
}

bool matchesFilter(const QString& fileName, const QString& filter)
{
    for (const QString& pattern : filterPatterns(filter)) {
        if (pattern.isEmpty())
            continue;
        const QRegularExpression wildcard(QRegularExpression::wildcardToRegularExpression(pattern),
                                          QRegularExpression::CaseInsensitiveOption);
        if (wildcard.match(fileName).hasMatch())
            return true;
    }
    return false;
}

QString startFolder(const QString& dir, const QString& currentFolder)
{
    return dir.isNull() ? QDir(currentFolder).absolutePath() : dir;
}

} // namespace

QString VynApplication::filterExtension(const QString& filter)
{
    const QStringList patterns = filterPatterns(filter);
    const QString first = patterns.isEmpty() ? QString() : patterns.first();
    const int dot = first.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return QString();
    const QString extension = first.mid(dot + 1);
    // "*.*" and the like name no extension to add.
    if (extension.isEmpty() || extension.contains(QLatin1Char('*')) || extension.contains(QLatin1Char('?')))
        return QString();
    return extension;
}

QString VynApplication::preselectedFilter(const QStringList& filters, const QString& dir)
{
    if (dir.isEmpty())
        return QString();
    const QString suffix = QFileInfo(dir).suffix();
    if (suffix.isEmpty())
        return QString();
    for (const QString& filter : filters) {
        if (filter.contains(QStringLiteral("*.") + suffix, Qt::CaseInsensitive))
            return filter;
    }
    return QString();
}

QString VynApplication::getOpenFileName(const QStringList& filters, const QString& caption, const QString& dir,
                                        int* filterIndex, QWidget* parent)
{
    QString selected = preselectedFilter(filters, dir);
    const QString chosen = runOpenDialog(parent ? parent : mainWindow(), caption, startFolder(dir, currentDocPath()),
                                         filters.join(QLatin1String(kFilterSeparator)), &selected);
    if (dir.isNull() && !chosen.isEmpty())
        setCurrentDocPath(QFileInfo(chosen).absolutePath());
    if (filterIndex)
        *filterIndex = filters.indexOf(selected);
    return chosen;
}

QString VynApplication::getSaveFileName(const QStringList& filters, const QString& caption, const QString& dir,
                                        int* filterIndex, QWidget* parent)
{
    QString selected = preselectedFilter(filters, dir);
    if (selected.isEmpty() && !filters.isEmpty())
        selected = filters.first();
    const bool fixed = !dir.isNull() && !QFileInfo(dir).isRelative();
    QString start;
    if (dir.isNull())
        start = QDir(currentDocPath()).absolutePath();
    else if (fixed)
        start = dir;
    else
        start = QDir(currentDocPath()).absoluteFilePath(dir);
    const QString joined = filters.join(QLatin1String(kFilterSeparator));
    QWidget* owner = parent ? parent : mainWindow();
    QString name;
    do
        name = runSaveDialog(owner, caption, start, joined, &selected);
    while (!validateFileName(name));
    if (name.isEmpty())
        return name;

    QString extension = filterExtension(selected);
    if (extension.isEmpty() && !filters.isEmpty())
        extension = filterExtension(filters.first());
    const QString suffix = QFileInfo(name).suffix().toLower();
    const bool named = !selected.isEmpty() && matchesFilter(QFileInfo(name).fileName(), selected);
    if (!extension.isEmpty() && !named && suffix != extension.toLower())
        name += QLatin1Char('.') + extension;
    if (!fixed)
        setCurrentDocPath(QFileInfo(name).absolutePath());
    if (filterIndex)
        *filterIndex = filters.indexOf(selected);
    return name;
}

QString VynApplication::getExistingDirectory(const QString& caption, const QString& dir, QWidget* parent)
{
    const QString chosen = runFolderDialog(parent ? parent : mainWindow(), caption, startFolder(dir, currentDocPath()));
    if (dir.isNull() && !chosen.isEmpty())
        setCurrentDocPath(chosen);
    return chosen;
}

QString VynApplication::runOpenDialog(QWidget* parent, const QString& caption, const QString& start,
                                      const QString& filters, QString* selectedFilter)
{
    return QFileDialog::getOpenFileName(parent, caption, start, filters, selectedFilter);
}

QString VynApplication::runSaveDialog(QWidget* parent, const QString& caption, const QString& start,
                                      const QString& filters, QString* selectedFilter)
{
    return QFileDialog::getSaveFileName(parent, caption, start, filters, selectedFilter);
}

QString VynApplication::runFolderDialog(QWidget* parent, const QString& caption, const QString& start)
{
    return QFileDialog::getExistingDirectory(parent, caption, start, QFileDialog::ShowDirsOnly);
}

} // namespace VynSystem
