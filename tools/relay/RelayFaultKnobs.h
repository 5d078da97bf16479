#pragma once
// The development relay's fault knobs: how it asks for the key, what it does with a wrong key, and which
// direct links it offers.
namespace tools {

enum class AuthRequestMode { Send, Never, After };
enum class WrongKeyMode { Silent, Close, AskAgain };
// Unreachable announces a closed port on 127.0.0.5, so the guest's direct attempt fails.
enum class OfferPolicy { None, Lan, Punch, Unreachable };

const char* OfferPolicyName(OfferPolicy policy);

}  // namespace tools
