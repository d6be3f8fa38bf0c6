#pragma once

#include "Veyrune/Platform/Persistence/PersistentModel.h"
#include "Veyrune/Platform/Persistence/ValueType.h"

#include <QDateTime>
#include <QUuid>

#include <optional>

// One application linked to an item of any kind, seen through the fields the
// apps section uses: a copyable handle on the stored reference, written
// through the store's observed accessors.
class AppRef
{
public:
    template <typename Ref>
    explicit AppRef(Ref* ref)
        : m_ref(ref)
        , m_fields(&fieldsOf<Ref>())
    { }

    PersistentModel* model() const { return m_ref; }

    QUuid id() const { return read<QUuid>(m_fields->localId); }
    QString appName() const { return read<QString>(m_fields->appName); }
    QString appPath() const { return read<QString>(m_fields->appPath); }
    std::optional<QString> bundleIdentifier() const
    {
        return read<std::optional<QString>>(m_fields->bundleIdentifier);
    }
    std::optional<QString> windowLayout() const
    {
        return read<std::optional<QString>>(m_fields->windowLayout);
    }
    void setWindowLayout(const std::optional<QString>& layout) { write(m_fields->windowLayout, layout); }
    std::optional<qint64> targetMonitorIndex() const
    {
        return read<std::optional<qint64>>(m_fields->targetMonitorIndex);
    }
    void setTargetMonitorIndex(const std::optional<qint64>& index)
    {
        write(m_fields->targetMonitorIndex, index);
    }
    std::optional<double> customX() const { return read<std::optional<double>>(m_fields->customX); }
    std::optional<double> customY() const { return read<std::optional<double>>(m_fields->customY); }
    std::optional<double> customWidth() const { return read<std::optional<double>>(m_fields->customWidth); }
    std::optional<double> customHeight() const { return read<std::optional<double>>(m_fields->customHeight); }
    bool pending() const { return read<bool>(m_fields->pending); }
    // Changed now, waiting for upload.
    void stamp();

    bool operator==(const AppRef& other) const { return m_ref == other.m_ref; }

private:
    struct Fields
    {
        int localId, appName, appPath, bundleIdentifier, windowLayout, targetMonitorIndex, customX, customY,
            customWidth, customHeight, updatedAt, pending;
    };

    template <typename Ref>
    static const Fields& fieldsOf()
    {
        static const Fields fields { Ref::LocalId, Ref::AppName, Ref::AppPath, Ref::BundleIdentifier,
            Ref::WindowLayout, Ref::TargetMonitorIndex, Ref::CustomX, Ref::CustomY, Ref::CustomWidth,
            Ref::CustomHeight, Ref::UpdatedAt, Ref::Pending };
        return fields;
    }

    template <typename T>
    T read(int index) const
    {
        return FromStoredVariant<T>::convert(m_ref->value(index));
    }
    template <typename T>
    void write(int index, const T& value)
    {
        m_ref->setValue(index, toStoredVariant(value));
    }

    PersistentModel* m_ref;
    const Fields* m_fields;
};
