#pragma once
// The "Ground" shader of the merged floor tiles. It finds a fragment's cell from its world position and
// _GlobalGroundRange, and reads _GlobalGroundInfoTex: the colour code round(R * 10) - 1 (right for the
// 4-bit and the 8-bit textures alike) picks the team colour, G lifts the tile, B brightens it by
// _GroundColorIntensityMuiltiplier; tiles without colour take _GlobalWhiteBlockAmbientColor.
namespace content {

// Registers "Ground" for the process (again replaces it).
void RegisterGroundShader();

}  // namespace content
