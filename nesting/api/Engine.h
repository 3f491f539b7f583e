// The nesting engine object that an engine module's factory makes. The library
// holds no nesting algorithm: engines fill their record and the job's shapes.
#pragma once

#include "nesting/api/LayApiGlobal.h"

#include <QString>
#include <QVector>

class QWidget;

namespace VynSystem {

class Dazeru;

// Passed on to the engine unread.
enum OperationMode {
    NoOptimization = 0,
    Optimization = 1,
};

class LAYAPI_EXPORT Engine {
public:
    // What an engine reports of its last run; engines fill it, the library only copies it.
    struct CPlacerInfo {
        qint32 placedCount = 0;
        double efficiency = 0.0;
        QVector<double> markerLengths;
        bool complete = false;
        qint32 unplacedCount = 0;
    };

    Engine();
    Engine(const Engine& other);
    Engine& operator=(const Engine& other);
    virtual ~Engine();

    // The job to nest; it stays owned by the caller and must outlive the run.
    virtual bool setJob(Dazeru* job) = 0;
    virtual void setOptimization(OperationMode mode);
    // Places the job's pieces, recording each placement in its shape.
    virtual bool nest() = 0;
    // Asks a running nest() to stop as soon as it can.
    virtual void cancel() = 0;
    // Why the last nest() failed; empty after a success.
    virtual QString lastError() const = 0;

    const CPlacerInfo& avoirInfo() const;
    // The application's main window, for engines that show their own dialogs.
    QWidget* mainWindow() const;

protected:
    CPlacerInfo m_placerInfo;
};

} // namespace VynSystem
