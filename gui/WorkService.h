// The share client's work service: lists of stores and works, user names and work
// downloads. Each call answers an ok flag with the reply bytes, or raises an error.
#pragma once

#include "gui/AbstractService.h"

namespace VynSystem {

struct ServiceReply {
    bool ok = false;
    QByteArray bytes;
};

class VYNGUI_EXPORT WorkService : public AbstractService {
    Q_OBJECT
public:
    explicit WorkService(QWidget* messageParent = nullptr);
    ~WorkService() override;

    // The stores of share `id`, or the works of store "<share>.<store>".
    virtual ServiceReply workList(const QString& id);
    // The display name of user `id` (decimal).
    virtual ServiceReply userName(const QString& id);
    // The work with uuid `id`: its document bytes (Base64) and gallery.
    virtual ServiceReply get(const QString& id);
};

} // namespace VynSystem
