#pragma once
// Regions a load balancer groups its relays by; sent as a decimal number in "x-Region".
namespace relay {

enum class VTRRegions : int {
  Any = 0,
  NorthAmerica = 1,
  SouthAmerica = 2,
  Europe = 3,
  Asia = 4,
  Africa = 5,
  Oceania = 6,
};

}  // namespace relay
