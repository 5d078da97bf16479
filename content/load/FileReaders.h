#pragma once
// Readers of whole content files, one per $type; each fills its table of GameContent and registers the
// assets other files refer to.
#include "content/load/GameContent.h"
#include "content/load/JsonRecord.h"

namespace content {

void ReadAiFile(JsonRecord& root, GameContent& content);
void ReadSkinsFile(JsonRecord& root, GameContent& content);
void ReadSongsFile(JsonRecord& root, GameContent& content);
void ReadTipsFile(JsonRecord& root, GameContent& content);
void ReadTutorialsFile(JsonRecord& root, GameContent& content);
void ReadAudioFile(JsonRecord& root, GameContent& content);
void ReadModesFile(JsonRecord& root, GameContent& content);
void ReadPlayerFile(JsonRecord& root, GameContent& content);
void ReadCurrenciesFile(JsonRecord& root, GameContent& content);
void ReadSkillsFile(JsonRecord& root, GameContent& content);
void ReadChestsFile(JsonRecord& root, GameContent& content);
void ReadPrizesFile(JsonRecord& root, GameContent& content);
void ReadTextEffectsFile(JsonRecord& root, GameContent& content);
void ReadBonusFile(JsonRecord& root, GameContent& content);
// The default language's terms, for the term check (the UI's own loader reads the texts).
void ReadTranslationsFile(JsonRecord& root, GameContent& content);

}  // namespace content
