#pragma once

#include "model/units.h"

#include <cstdint>
#include <memory>

// The simulation's objects all take one 32-bit value through handle. Nothing sends one yet, and
// every implementation so far ignores it.
class CSimObject {
  public:
    virtual ~CSimObject() = default;
    virtual void handle(std::int32_t value) = 0;
};

// What agents belong to: the main window is one.
class CSimHost : public CSimObject {};

// An agent knows its host, which it does not own, and an identifier that the host hands out.
class CSimAgent : public CSimObject {
  public:
    CSimHost* owner = nullptr;
    std::int32_t id = 1;
};

class CRadarAgent : public CSimAgent {
  public:
    void handle(std::int32_t) override {}

    // A radar of the agent's own, none so far; it goes with the agent.
    std::unique_ptr<CRadar> ownedRadar;
};

class CAgentB : public CSimAgent {
  public:
    void handle(std::int32_t) override {}
};

class CAgentC : public CSimAgent {
  public:
    void handle(std::int32_t) override {}
};

class CAgentD : public CSimAgent {
  public:
    void handle(std::int32_t) override {}
};
