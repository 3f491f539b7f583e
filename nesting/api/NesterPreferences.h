// The stop criteria of a nesting job's search (the PREFERENCES element).
#pragma once

#include "nesting/api/LayApiGlobal.h"

#include <QObject>

#include <memory>

class QDomElement;

namespace VynSystem {

class NesterPreferencesPrivate;

class LAYAPI_EXPORT NesterPreferences : public QObject {
public:
    NesterPreferences();
    ~NesterPreferences() override;

    void parsePreferences(const QDomElement& preferences);

    // In seconds.
    double timeLimit() const;
    double timePerPiece() const;
    double percentageToFinishEarly() const;
    double maxWaitForNewSolution() const;

private:
    friend class NesterPreferencesPrivate;
    std::unique_ptr<NesterPreferencesPrivate> d;
};

} // namespace VynSystem
