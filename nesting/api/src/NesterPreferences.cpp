// Reading the PREFERENCES element. The time limit and the early-finish percentage
// keep their defaults unless given a positive number: zero would stop every search at once.
#include "nesting/api/NesterPreferences.h"

#include "ElementValues.h"

#include <QDomElement>

namespace VynSystem {

using namespace JobDocument;

namespace {
constexpr double kDefaultTimeLimitSeconds = 6000.0;
constexpr double kDefaultFinishEarlyPercentage = 100.0;

// Overwrites `value` only with a number greater than 0.
void takePositive(const QDomElement& element, double& value)
{
    bool isNumber = false;
    const double read = element.text().toDouble(&isNumber);
    if (isNumber && read > 0)
        value = read;
}
} // namespace

class NesterPreferencesPrivate {
public:
    explicit NesterPreferencesPrivate(NesterPreferences* preferences);

    void parseTimeLimit(const QDomElement& element) { takePositive(element, timeLimit); }
    void parseTimePerPiece(const QDomElement& element) { timePerPiece = readReal(element); }
    void parseMaxEfficiency(const QDomElement& element) { takePositive(element, finishEarlyPercentage); }
    void parseMaxNoImprovement(const QDomElement& element) { maxWaitForNewSolution = readReal(element); }

    double timeLimit = kDefaultTimeLimitSeconds;
    double timePerPiece = 0.0;
    double finishEarlyPercentage = kDefaultFinishEarlyPercentage;
    double maxWaitForNewSolution = 0.0;
    HandlerTable<NesterPreferencesPrivate> handlers;
    NesterPreferences* const q;
};

NesterPreferencesPrivate::NesterPreferencesPrivate(NesterPreferences* preferences)
    : q(preferences)
{
    handlers.insert(QStringLiteral("TIME_LIMIT"), &NesterPreferencesPrivate::parseTimeLimit);
    handlers.insert(QStringLiteral("TIME_PER_PIECE"), &NesterPreferencesPrivate::parseTimePerPiece);
    handlers.insert(QStringLiteral("MAX_EFFICIENCY"), &NesterPreferencesPrivate::parseMaxEfficiency);
    handlers.insert(QStringLiteral("MAX_NOIMPROV"), &NesterPreferencesPrivate::parseMaxNoImprovement);
}

NesterPreferences::NesterPreferences()
    : d(new NesterPreferencesPrivate(this))
{
}

NesterPreferences::~NesterPreferences() = default;

void NesterPreferences::parsePreferences(const QDomElement& preferences)
{
    dispatchChildElements(preferences, *d, d->handlers);
}

double NesterPreferences::timeLimit() const { return d->timeLimit; }
double NesterPreferences::timePerPiece() const { return d->timePerPiece; }
double NesterPreferences::percentageToFinishEarly() const { return d->finishEarlyPercentage; }
double NesterPreferences::maxWaitForNewSolution() const { return d->maxWaitForNewSolution; }

} // namespace VynSystem
