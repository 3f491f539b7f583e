// Fixed-size determinant and adjugate inverse for the piece model's matrices.
#include "model/MatrixR.h"

#include "core/VynErrors.h"

#include <QCoreApplication>
#include <QJsonArray>

#include <climits>

namespace VynSystem {

namespace {

[[noreturn]] void throwBadMatrixJson()
{
    VYN_THROW(FormatError, QCoreApplication::translate("Detail", "Invalid file format"));
}

} // namespace

MatrixR::MatrixR(short rows, short columns)
{
    VYN_REQUIRE(rows >= 0 && columns >= 0);
    setMatrix(rows, columns);
    SetNull();
}

void MatrixR::SetIdentity()
{
    VYN_REQUIRE(isSquare());
    SetNull();
    for (int i = 0; i < rowNumber(); ++i)
        (*this)(i, i) = 1.0;
}

void MatrixR::SetNull()
{
    for (int i = 0; i < rowNumber(); ++i)
        for (int j = 0; j < columnNumber(); ++j)
            (*this)(i, j) = 0.0;
}

double MatrixR::Determinant() const
{
    const MatrixR& m = *this;
    if (rowNumber() == 2 && columnNumber() == 2)
        return m(0, 0) * m(1, 1) - m(0, 1) * m(1, 0);
    VYN_REQUIRE(rowNumber() == 3 && columnNumber() == 3);
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1))
         - m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0))
         + m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

void MatrixR::Inverse()
{
    const double det = Determinant();
    VYN_REQUIRE(det != 0.0);
    const MatrixR m = *this;
    if (rowNumber() == 2) {
        (*this)(0, 0) = m(1, 1) / det;
        (*this)(0, 1) = -m(0, 1) / det;
        (*this)(1, 0) = -m(1, 0) / det;
        (*this)(1, 1) = m(0, 0) / det;
        return;
    }
    // inverse(i, j) = cofactor(j, i) / det; the cyclic indices give the signs.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const int r1 = (j + 1) % 3, r2 = (j + 2) % 3;
            const int c1 = (i + 1) % 3, c2 = (i + 2) % 3;
            (*this)(i, j) = (m(r1, c1) * m(r2, c2) - m(r1, c2) * m(r2, c1)) / det;
        }
    }
}

XJsonObject MatrixR::toJson() const
{
    XJsonObject json;
    json.insert(QStringLiteral("rows"), rowNumber());
    json.insert(QStringLiteral("columns"), columnNumber());
    XJsonArray values;
    for (int i = 0; i < rowNumber(); ++i)
        for (int j = 0; j < columnNumber(); ++j)
            values.append((*this)(i, j));
    json.insert(QStringLiteral("values"), values);
    return json;
}

void MatrixR::fromJson(const XJsonObject& json)
{
    const int rows = json.value(QStringLiteral("rows")).toInt(-1);
    const int columns = json.value(QStringLiteral("columns")).toInt(-1);
    const XJsonArray values = json.value(QStringLiteral("values")).toArray();
    if (rows < 0 || columns < 0 || rows > SHRT_MAX || columns > SHRT_MAX
        || static_cast<qint64>(rows) * columns != values.size())
        throwBadMatrixJson();
    setMatrix(rows, columns);
    for (int k = 0; k < values.size(); ++k) {
        if (!values.at(k).isDouble())
            throwBadMatrixJson();
        (*this)(k / columns, k % columns) = values.at(k).toDouble();
    }
}

MatrixR operator*(const MatrixR& left, const MatrixR& right)
{
    VYN_REQUIRE(left.columns() == right.rows());
    MatrixR product(left.rows(), right.columns());
    for (int i = 0; i < left.rows(); ++i)
        for (int j = 0; j < right.columns(); ++j) {
            double sum = 0.0;
            for (int k = 0; k < left.columns(); ++k)
                sum += left(i, k) * right(k, j);
            product(i, j) = sum;
        }
    return product;
}

} // namespace VynSystem
