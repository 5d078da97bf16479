#pragma once
// Which edges of a page root keep out of the screen's unsafe area, and how strongly.
namespace pages {

enum class EdgeEvaluationMode : int { Off = 0, On = 1 };

struct PerEdgeValues {
  EdgeEvaluationMode left = EdgeEvaluationMode::Off;
  EdgeEvaluationMode bottom = EdgeEvaluationMode::Off;
  EdgeEvaluationMode top = EdgeEvaluationMode::Off;
  EdgeEvaluationMode right = EdgeEvaluationMode::Off;
  float influence = 1.0f;
  float influenceLeft = 1.0f;
  float influenceBottom = 1.0f;
  float influenceTop = 1.0f;
  float influenceRight = 1.0f;
};

}  // namespace pages
