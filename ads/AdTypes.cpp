/*
 * Turns four of the ad enums into fixed text, one switch each. No switch has a default label, so a
 * compiler that warns about unhandled enumerators can point at a newly added one. The empty string
 * after each switch answers a value that matches no enumerator, and callers never free the
 * results, which are string literals.
 */
#include "ads/AdTypes.h"

namespace ads {

const char* networkName(Network network) {
  switch (network) {
    case Network::AdMob:
      return "admob";
    case Network::Chartboost:
      return "chartboost";
    case Network::UnityAds:
      return "unityads";
  }
  return "";
}

const char* opName(AdOp op) {
  switch (op) {
    case AdOp::Init:
      return "init";
    case AdOp::Load:
      return "load";
    case AdOp::Show:
      return "show";
    case AdOp::Hide:
      return "hide";
  }
  return "";
}

const char* ratingName(ContentRating rating) {
  switch (rating) {
    case ContentRating::G:
      return "G";
    case ContentRating::PG:
      return "PG";
    case ContentRating::T:
      return "T";
    case ContentRating::MA:
      return "MA";
  }
  return "";
}

const char* gateForName(GateFor gateFor) {
  switch (gateFor) {
    case GateFor::Rate:
      return "rate";
    case GateFor::AdClick:
      return "ad-click";
    case GateFor::Link:
      return "link";
  }
  return "";
}

}  // namespace ads
