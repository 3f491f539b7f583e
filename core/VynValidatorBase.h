// The common base of the typed number validators: besides QValidator's answer it
// lets a dialog ask whether a text is a number within range, and for the range as
// values and as display texts, so the dialog can word a precise message.
#pragma once

#include "core/VynCoreGlobal.h"

#include <QString>
#include <QValidator>

#include <utility>

namespace VynSystem {

class VYNCORE_EXPORT VynValidatorBase : public QValidator {
    Q_OBJECT
public:
    // Lower bound of ranges that admit only values above zero.
    static constexpr double kTinyNonNull = 1e-11;
    // Upper bound of ranges that have no real upper limit.
    static constexpr int kHurgeValue = 2147483647;

    explicit VynValidatorBase(QObject* parent = nullptr);
    ~VynValidatorBase() override;

    // Whether an empty or blank text counts as valid input.
    bool allowEmpty() const { return m_allowEmpty; }
    void allowEmpty(bool allow) { m_allowEmpty = allow; }

    State validate(QString& input, int& pos) const override = 0;
    // (the text is a number, its value lies within the range)
    virtual std::pair<bool, bool> checkText(const QString& text) const = 0;
    // The lower and upper bound as the user would type them.
    virtual std::pair<QString, QString> rangeText() const = 0;
    virtual std::pair<double, double> range() const = 0;

private:
    bool m_allowEmpty = false;
};

} // namespace VynSystem
