#pragma once

#include <QByteArrayView>

#include <vector>

namespace RecordCoding {

// The column keys of a record in visit order, collected once per type.
class FieldKeys
{
public:
    template <typename T>
    static const FieldKeys& of()
    {
        static const FieldKeys keys = collect<T>();
        return keys;
    }

    size_t size() const { return m_keys.size(); }
    // The field a member name names, or -1.
    int fieldOf(QByteArrayView name) const;

private:
    template <typename T>
    static FieldKeys collect();

    std::vector<QByteArrayView> m_keys;
};

template <typename T>
FieldKeys FieldKeys::collect()
{
    FieldKeys collected;
    const T record {};
    // The keys are literals: views of them stay valid.
    auto collector = [&collected](const char* key, const auto&) { collected.m_keys.emplace_back(key); };
    T::visit(record, collector);
    return collected;
}

} // namespace RecordCoding
