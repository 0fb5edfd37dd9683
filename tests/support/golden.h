// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checked-in copies of what the program writes, compared byte for byte.
// ESP_GOLDEN_WRITE=1 in the environment writes the copies instead of
// comparing; a mismatch names each file that differs with its first
// differing line, expected and actual. A set may compare only the start of
// an output (up to a marker) or leave some copies to another set: such a
// set only compares, it never writes.
#include "platform/fileio.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QStackedWidget>
#include <QStringList>
#include <QTableWidget>
#include <QtTest>
#include <map>

namespace esp::test {

class GoldenSet {
public:
    enum class Use { CompareOrWrite, CompareOnly };
    explicit GoldenSet(const QString& folder, Use use = Use::CompareOrWrite)
        : folder_(folder), use_(use) {}
    static bool writing() { return qEnvironmentVariableIntValue("ESP_GOLDEN_WRITE") == 1; }

    // The paths given are written with a placeholder in their place: they
    // are temporary folders that differ from run to run.
    void normalisePath(const QString& path, const QString& placeholder) {
        paths_.emplace_back(path, placeholder);
    }
    void add(const QString& name, QByteArray bytes) {
        for (const auto& [path, placeholder] : paths_)
            bytes.replace(path.toUtf8(), placeholder.toUtf8());
        files_[name] = bytes;
    }
    void addFile(const QString& name, const QString& path) {
        add(name, readFile(path, 1 << 26).value_or("<cannot be read>"));
    }
    // Compares the output up to the end of the line `marker` only, against
    // the copy up to the same point.
    void addStart(const QString& name, QByteArray bytes, const QByteArray& marker) {
        add(name, startOf(bytes, marker));
        markers_[name] = marker;
    }
    // A copy in the folder that another set compares.
    void leave(const QString& name) { left_ << name; }

    // Writes the copies, or returns what differs from them (empty: nothing).
    QStringList check() const {
        QStringList faults;
        if (writing() && use_ == Use::CompareOrWrite) {
            QDir dir(folder_);
            dir.mkpath(QStringLiteral("."));
            for (const QString& old : dir.entryList(QDir::Files))
                dir.remove(old);
            for (const auto& [name, bytes] : files_) {
                QFile f(dir.filePath(name));
                if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
                    faults << QStringLiteral("%1: cannot be written").arg(f.fileName());
            }
            return faults;
        }
        const QStringList stored = QDir(folder_).entryList(QDir::Files);
        for (const QString& name : stored)
            if (!files_.count(name) && !left_.contains(name))
                faults << QStringLiteral("%1: no longer written").arg(name);
        for (const auto& [name, bytes] : files_) {
            if (!stored.contains(name)) {
                faults << QStringLiteral("%1: written, but has no checked-in copy").arg(name);
                continue;
            }
            QByteArray expected = *readFile(QDir(folder_).filePath(name), 1 << 26);
            if (auto m = markers_.find(name); m != markers_.end())
                expected = startOf(expected, m->second);
            if (expected != bytes) faults << firstDifference(name, expected, bytes);
        }
        return faults;
    }

private:
    static QByteArray startOf(const QByteArray& bytes, const QByteArray& marker) {
        const qsizetype at = bytes.indexOf(marker);
        return at < 0 ? bytes : bytes.left(at + marker.size());
    }
    static QString shown(const QByteArray& line) {
        QByteArray s = line;
        s.replace("\r", "\\r");
        return QString::fromUtf8(s);
    }
    static QString firstDifference(const QString& name, const QByteArray& expected,
                                   const QByteArray& actual) {
        const QList<QByteArray> e = expected.split('\n'), a = actual.split('\n');
        for (qsizetype i = 0; i < std::max(e.size(), a.size()); ++i) {
            const QByteArray el = e.value(i, "<end of file>"), al = a.value(i, "<end of file>");
            if (el != al)
                return QStringLiteral("%1 line %2:\n    expected: %3\n    actual:   %4")
                    .arg(name)
                    .arg(i + 1)
                    .arg(shown(el), shown(al));
        }
        return QStringLiteral("%1: differs").arg(name);
    }

    QString folder_;
    Use use_;
    std::vector<std::pair<QString, QString>> paths_;
    std::map<QString, QByteArray> files_;
    std::map<QString, QByteArray> markers_;
    QStringList left_;
};

// Shown, or would be on choosing its tab: no widget up to the window hidden
// other than a tab's page.
inline bool shownIn(const QWidget* c, const QWidget& w) {
    for (; c && c != &w; c = c->parentWidget())
        if (c->isHidden() && !qobject_cast<const QStackedWidget*>(c->parentWidget())) return false;
    return c == &w;
}

// What a window shows, as text: every label, button, list and table cell
// (with its tool tip) it shows on any of its tabs, in the order the window made them.
inline QByteArray windowText(const QWidget& w) {
    QByteArray out;
    auto line = [&](const QString& kind, const QString& name, const QString& text) {
        out += (kind + QLatin1Char(' ') + name + QStringLiteral(": ") + text).toUtf8() + "\n";
    };
    for (const QObject* o : w.findChildren<QObject*>()) {
        const QWidget* c = qobject_cast<const QWidget*>(o);
        if (!shownIn(c, w)) continue;
        if (auto* l = qobject_cast<const QLabel*>(c)) line("label", l->objectName(), l->text());
        // Buttons without a text are the toolkit's own (scroll arrows, corners).
        if (auto* b = qobject_cast<const QAbstractButton*>(c); b && !b->text().isEmpty())
            line("button", b->objectName(), b->text());
        if (auto* box = qobject_cast<const QComboBox*>(c))
            for (int i = 0; i < box->count(); ++i)
                line("choice", box->objectName(), box->itemText(i));
        auto* t = qobject_cast<const QTableWidget*>(c);
        if (!t) continue;
        for (int col = 0; col < t->columnCount(); ++col)
            if (auto* h = t->horizontalHeaderItem(col)) line("column", t->objectName(), h->text());
        for (int r = 0; r < t->rowCount(); ++r)
            for (int col = 0; col < t->columnCount(); ++col)
                if (auto* item = t->item(r, col))
                    line(QStringLiteral("cell %1,%2").arg(r).arg(col), t->objectName(),
                         item->text() + QStringLiteral("  [") + item->toolTip() + QLatin1Char(']'));
    }
    return out;
}

} // namespace esp::test
