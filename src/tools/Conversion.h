#pragma once
// The unit conversion window: converts a value from one unit to another with the factors of
// "Convert.dat", which it loads at every show and saves on closing after asking. The factor
// editor works on its tables in place.
#include "tools/ToolWindow.h"
#include <cstdint>
#include <filesystem>
#include <functional>

#include "tools/core/ConversionTables.h"
#include "platform/qt/FormPointer.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace platform::qt {
class Canvas;
class SimpleComboBox;
}  // namespace platform::qt

class TFormConversion : public tools::ToolWindow {
  Q_OBJECT

 public:
  explicit TFormConversion(QWidget* parent = nullptr);
  ~TFormConversion() override;

  void FormShow();
  // Reads "Convert.dat" into the window's tables; a missing or damaged file is reported and
  // leaves them as they were.
  void LoadTables();
  void ComboBoxConvertFromClick();
  void ShowPairFactor();
  void ComboBoxConvertToClick();
  void ButtonConvertClick();
  void ButtonFactorsClick();
  // The save question; false when the window has to stay open (the save failed).
  bool FormClose();
  // Prints every factor row of the file, with page breaks.
  void PrintTable();
  // The printed table on pages of w x h device pixels; one call per page, newPage between.
  static void DrawTable(platform::qt::Canvas& canvas, const ConversionTables& tables, int w,
                        int h, const std::function<void()>& newPage);

  // Lists every unit name in the from-list.
  void ListUnits();
  std::filesystem::path FilePath() const;

  QLabel* Label1 = nullptr;
  platform::qt::SimpleComboBox* ComboBoxConvertFrom = nullptr;
  QLabel* Label2 = nullptr;
  QComboBox* ComboBoxConvertTo = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* EditFrom = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* LabelBase = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* LabelMultiplier = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* LabelCalculate = nullptr;
  QPushButton* ButtonConvert = nullptr;
  QPushButton* ButtonFactors = nullptr;

  ConversionTables tables;
  bool altered = false;
  std::int16_t fromUnit = -1;
  std::uint16_t toUnit = 0;
  double multiplier = 0.0;
  double base = 0.0;

 protected:
  void WindowShown() override { FormShow(); }
  void closeEvent(QCloseEvent* event) override;

 private:
  // Reads the file into the given tables, with the messages of a missing or damaged file.
  bool ReadFile(ConversionTables& into) const;
  void ShowFactor();
  void AddToUnit(const QString& name);
};

extern platform::qt::FormPointer<TFormConversion> FormConversion;
