/*
 * Turns plug-in notifications into "ad", "review" and "gate" trace records. The object registers
 * itself as an observer on construction and leaves on destruction, and it keeps just a reference
 * to the trace, which must outlive it.
 */
#include "runner/AdTrace.h"

#include "ads/AdPlugins.h"

namespace runner {

AdTrace::AdTrace(Trace& trace) : trace_(trace) { ads::AdPlugins::addObserver(this); }

AdTrace::~AdTrace() { ads::AdPlugins::removeObserver(this); }

void AdTrace::adCalled(const ads::AdCall& call) {
  JsonObject o;
  o.add("network", ads::networkName(call.network));
  o.add("op", ads::opName(call.op));
  o.add("placement", call.placement);
  // Written for Init alone, so readers of the trace must expect the key to be absent from other ad
  // records.
  if (call.op == ads::AdOp::Init) o.add("childDirected", call.flags.childDirected);
  trace_.write("ad", o);
}

void AdTrace::reviewCalled(const ads::ReviewCall& call) {
  JsonObject o;
  o.add("op", call.op == ads::ReviewOp::Init ? "init" : "show");
  o.add("forced", call.forced);
  o.add("displayed", call.displayed);
  trace_.write("review", o);
}

void AdTrace::gateAnswered(const ads::GateCall& call) {
  trace_.write("gate",
               JsonObject().add("for", ads::gateForName(call.gateFor)).add("passed", call.passed));
}

}  // namespace runner
