// The list template of the model's interfaces: a QList that keeps every QList
// operation and can be built from a standard initialiser list or a QList.
#pragma once

#include <QList>

#include <initializer_list>

namespace VynSystem {

template <typename T>
class QListEx : public QList<T> {
public:
    QListEx() = default;
    QListEx(const QList<T>& other) : QList<T>(other) {}
    QListEx(QList<T>&& other) : QList<T>(std::move(other)) {}
    QListEx(std::initializer_list<T> values) : QList<T>(values) {}
};

} // namespace VynSystem
