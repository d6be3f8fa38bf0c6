#pragma once

#include <QString>
#include <QTemporaryDir>

// A small file system of the test's own (tmpfs), to fill up or make
// read-only under a store: what a full disk or a read-only mount does to the
// program, with real files. Mounting needs the rights to; where the test has
// none, isMounted() is false and the test says it skipped.
class SmallDisk
{
public:
    SmallDisk();
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool isMounted() const { return m_mounted; }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // Writes one file until no byte more fits; empty() removes it.
    void fill();
    void empty();
    // Nothing on it may be open for writing.
    bool makeReadOnly();
    bool makeWritable();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};
