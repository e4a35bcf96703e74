// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/script_runner.h"

#include <utility>

namespace host {

bool ScriptRunner::Advance() {
  ScriptStep step;
  if (!steps_.Next(step)) {
    next_.reset();
    fault_ = steps_.Fault();
    return false;
  }
  next_ = std::move(step);
  return true;
}

ScriptRunner::Actions ScriptRunner::AtIdlePoint(pc::TimeNs nowNs) {
  Actions actions = TakeSteps(nowNs);
  // A step that no longer reads as it was checked ends the run at the idle point that read it.
  actions.fault = fault_;
  return actions;
}

ScriptRunner::Actions ScriptRunner::TakeSteps(pc::TimeNs nowNs) {
  Actions actions;
  if (waitUntil_) {
    if (nowNs < *waitUntil_) return actions;
    waitUntil_.reset();
  }
  if (framesLeft_ > 0 && --framesLeft_ > 0) return actions;
  if (!started_) {
    started_ = true;
    Advance();
  }
  if (!next_) {
    actions.exhausted = true;
    return actions;
  }
  while (next_) {
    const ScriptStep step = std::move(*next_);
    Advance();
    switch (step.kind) {
      case ScriptStep::Kind::kShot:
        actions.shots.push_back(step.shotPath);
        break;
      case ScriptStep::Kind::kTime:
        actions.timeOfDayNs = step.timeOfDayNs;
        break;
      case ScriptStep::Kind::kKey:
        actions.keys.push_back(step.key);
        // A frames step right after the key counts from the key's idle point.
        if (next_ && next_->kind == ScriptStep::Kind::kFrames) break;
        return actions;
      case ScriptStep::Kind::kFrames:
        if (step.frames == 0) break;
        framesLeft_ = step.frames;
        return actions;
      case ScriptStep::Kind::kWait:
        waitUntil_ = nowNs + step.waitNs;
        return actions;
      case ScriptStep::Kind::kClose:
        actions.close = true;
        return actions;
    }
  }
  return actions;
}

}  // namespace host
