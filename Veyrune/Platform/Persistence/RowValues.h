#pragma once

#include <QVariant>

#include <cstdint>
#include <vector>

// One object's attribute values, kept for the attributes that hold one. A
// goal or a task declares sixty properties and a stored row fills about a
// third; a slot for every one of them made a store of 100,000 items hold
// most of its memory in empty values.
class RowValues
{
public:
    // A slot position fits a byte; an entity declares fewer properties.
    static constexpr int MaxProperties = 255;

    RowValues() = default;
    explicit RowValues(int propertyCount)
        : m_positions(std::size_t(propertyCount), 0)
    { }

    int size() const { return int(m_positions.size()); }

    // The value of a property, an invalid QVariant for one that never held any.
    const QVariant& operator[](int index) const
    {
        const std::uint8_t position = m_positions[std::size_t(index)];
        return position == 0 ? absent() : m_held[position - 1u];
    }

    // The value's place, made on first use. A later `slot` of another
    // property may move it: take it again after anything that can write.
    QVariant& slot(int index)
    {
        std::uint8_t& position = m_positions[std::size_t(index)];
        if (position == 0) {
            m_held.emplace_back();
            position = std::uint8_t(m_held.size());
        }
        return m_held[position - 1u];
    }

    // Stores the value; none where nothing was held leaves no place behind.
    void assign(int index, QVariant value)
    {
        if (!value.isValid() && m_positions[std::size_t(index)] == 0)
            return;
        slot(index) = std::move(value);
    }

    // Room for this many held values, so that a row read whole is allocated once.
    void reserve(int count) { m_held.reserve(std::size_t(count)); }

private:
    static const QVariant& absent()
    {
        static const QVariant none;
        return none;
    }

    // Per property: 0 for none, else the place in `m_held` plus one.
    std::vector<std::uint8_t> m_positions;
    std::vector<QVariant> m_held;
};
