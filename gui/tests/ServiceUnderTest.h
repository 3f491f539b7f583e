// A work service over a TCP transport with short limits and no pause between tries,
// its protected session steps opened to the tests.
#pragma once

#include "gui/SymRequest.h"
#include "gui/TcpRequestImpl.h"
#include "gui/WorkService.h"

#include <memory>

namespace VynTest {

class ServiceUnderTest : public VynSystem::WorkService {
public:
    static constexpr int kLimitMs = 2000;

    explicit ServiceUnderTest(QWidget* parent = nullptr)
        : WorkService(parent, std::make_unique<VynSystem::SymRequest>(
                                  std::make_unique<VynSystem::TcpRequestImpl>(kLimitMs, kLimitMs), 0))
    {
    }
    explicit ServiceUnderTest(std::unique_ptr<VynSystem::SymRequest> request)
        : WorkService(nullptr, std::move(request))
    {
    }
    using AbstractService::checkError;
    using AbstractService::sendPieces;
    using AbstractService::sessionKey;
    using AbstractService::setKeyAgreement;
};

} // namespace VynTest
