/*
 * Checks how a printer's reply text is classified (receipt or label kind, a paper width code, a
 * catalogue position of group and model index, and a description) and how those positions and the
 * unattended options pick models from a catalogue. The Catalog helper links PrinterModel records
 * in the order given and calls IndexModels on each group before it is added, so the lookups run on
 * indexed groups.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/UnattendedChoice.h"
#include "detect/DetectedModel.h"

namespace {

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// A catalogue of groups whose models are named by their group and position.
PrintObjectArray Catalog(const std::vector<std::vector<std::wstring>>& groups) {
  PrintObjectArray catalog;
  for (const auto& names : groups) {
    auto group = std::make_unique<PrintObject>();
    // link always points at the last Next pointer, or at Models before any model is added, so each
    // model is added at the end of the list.
    ModelEntry** link = &group->Models;
    for (const std::wstring& name : names) {
      auto* model = new PrinterModel;
      model->Name = name;
      *link = model;
      link = &model->Next;
    }
    IndexModels(*group);
    catalog.push_back(std::move(group));
  }
  return catalog;
}

}  // namespace

TEST(DetectedModel, Rules) {
  struct Case {
    std::wstring name;
    bool receipt, label;
    int width;
    std::size_t group, position;
    std::wstring description;
  };
  // Group 0 holds receipt models, 1 label models and 2 the rest. Within the receipt group widths
  // 58, 80, 112 and 113 give positions 0 to 3; label width 112 gives position 1, and 80 or an
  // unknown width gives 0. A width outside 58, 80 and 112 leaves the description ending in a
  // space.
  const Case cases[] = {
      {L"TM80", true, false, 80, 0, 1, L"Thermal 80 mm"},
      {L"58C", true, false, 58, 0, 0, L"Thermal 58 mm"},
      {L"8439", true, false, 58, 0, 0, L"Thermal 58 mm"},
      {L"E58-80", true, false, 58, 0, 0, L"Thermal 58 mm"},  // "58" before "80"
      {L"K112", true, false, 112, 0, 2, L"Thermal 112 mm"},
      {L"T947H", true, false, 113, 0, 3, L"Thermal "},
      {L"T947", true, false, 80, 0, 1, L"Thermal 80 mm"},
      {L"D613", true, false, 58, 0, 0, L"Thermal 58 mm"},
      {L"P80", true, false, 80, 0, 1, L"Thermal 80 mm"},
      // 'P' with "76" is no receipt model: dot matrix on 76 mm paper.
      {L"P76X", false, false, 76, 2, 1, L"Dot matrix "},
      {L"P76L", false, false, 76, 2, 1, L"Dot matrix "},
      {L"L80", false, true, 80, 0, 0, L"Label 80 mm"},  // label width 80: receipt position 0
      {L"L112", false, true, 112, 1, 1, L"Label 112 mm"},
      {L"JQ-40", false, true, 0, 1, 0, L"Label "},
      {L"DQMV112R", false, true, 112, 1, 1, L"Label 112 mm"},
      {L"MV-30-58", false, false, 58, 0, 0, L"Dot matrix 58 mm"},
      {L"TMV-30-", true, false, 0, 0, 0, L"Thermal "},
      {L"XYZ", false, false, 0, 2, 0, L"Dot matrix "},
      {L"tm80", false, false, 80, 2, 0, L"Dot matrix 80 mm"},
      {L"", false, false, 0, 2, 0, L"Dot matrix "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsReceiptModel(c.name), c.receipt) << Narrow(c.name);
    EXPECT_EQ(IsLabelModel(c.name), c.label) << Narrow(c.name);
    EXPECT_EQ(PaperWidthCode(c.name), c.width) << Narrow(c.name);
    const CatalogPosition position = DetectedModelPosition(c.name);
    EXPECT_EQ(position.Group, c.group) << Narrow(c.name);
    EXPECT_EQ(position.Model, c.position) << Narrow(c.name);
    EXPECT_EQ(DescribeModel(c.name), c.description) << Narrow(c.name);
  }
}

TEST(DetectedModel, CatalogueLookups) {
  const PrintObjectArray catalog = Catalog({{L"R58", L"R80", L"R112"}, {L"L58", L"L112"}});
  // The position picks a model from the catalogue: group 0 position 1 is R80, and group 1 position
  // 1 is L112.
  EXPECT_EQ(DetectedModel(catalog, L"TM80")->Name, L"R80");
  EXPECT_EQ(DetectedModel(catalog, L"L112")->Name, L"L112");
  // Position 3 lies past the three receipt models, so the result is null rather than the nearest
  // model.
  EXPECT_EQ(DetectedModel(catalog, L"T947H"), nullptr);  // no fourth receipt model
  EXPECT_EQ(DetectedModel(catalog, L"XYZ"), nullptr);    // no dot-matrix group

  // ModelForOptions chooses a group by letter, 'P' for the receipt group, 'L' for the label group
  // and 'D' for group 2, then matches the model name exactly in letter case and length.
  EXPECT_EQ(ModelForOptions(catalog, L"P", L"R112")->Name, L"R112");
  EXPECT_EQ(ModelForOptions(catalog, L"L", L"L58")->Name, L"L58");
  EXPECT_EQ(ModelForOptions(catalog, L"PL", L"L58"), nullptr);  // 'P' wins: receipt group
  EXPECT_EQ(ModelForOptions(catalog, L"P", L"r112"), nullptr);
  EXPECT_EQ(ModelForOptions(catalog, L"P", L"R11"), nullptr);
  EXPECT_EQ(ModelForOptions(catalog, L"D", L"R58"), nullptr);  // no group 2
}
