#pragma once
// A typical stored profile of 771 keys, written through the mapper: 5 profile, 40 skins, 8 currencies,
// 6 skills, 3 key chest, 100 song status (50 songs), 600 scores (50 songs x 6 modes), 5 settings and
// 4 plain keys.
#include <string>
#include <vector>

namespace benchprefs {

// Writes every entity of the profile through PrefsMapper on the current engine (one commit per save).
void WriteTypicalProfile();
// Loads every entity of the profile back, as the systems' Init would.
void LoadTypicalProfile();
// The keys of the profile's scores, for changing some of them.
std::vector<std::string> ScoreKeys();

}  // namespace benchprefs
