#pragma once
// The common controls: image lists, the list view (report view with check
// boxes), the tree view and the tab strip.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/Control.h"

namespace forms {

class ImageList {
 public:
  ImageList(int width = 16, int height = 16) : width_(width), height_(height) {}
  ~ImageList();
  ImageList(const ImageList&) = delete;
  ImageList& operator=(const ImageList&) = delete;
  // Index of the added picture; -1 when it could not be added.
  int add(HICON icon);
  int add(const PictureData& picture);
  // The small (16 pixel) or large icon that the shell shows for a file or
  // folder; -1 when the shell has none.
  int addFileIcon(const std::wstring& path, bool small = true);
  // Removes every picture.
  void clear();
  int count() const;
  HIMAGELIST handle();
  // Draws picture `index` at (x, y) over a background of one colour. The
  // picture is put over that colour once and kept: drawing it again is one
  // copy, where drawing through its mask costs a quarter of a millisecond
  // under Wine.
  void drawOver(int index, HDC dc, int x, int y, COLORREF background);

 private:
  void forgetComposed();

  int width_, height_;
  HIMAGELIST list_ = nullptr;
  struct Composed {
    int index;
    COLORREF background;
    HBITMAP bitmap;
  };
  std::vector<Composed> composed_;
  HDC composeDc_ = nullptr;
};

class ListView : public Control {
 public:
  ~ListView() override;
  bool CheckBoxes = false;
  bool FullRowSelect = true;
  bool GridLines = false;
  bool MultiSelect = false;  // the user may select several rows
  bool ColumnHeaders = true;  // false: a plain list with no header row
  ImageList* SmallIcons = nullptr;
  // Items of one column whose text holds line breaks show every line (the
  // rows are as high as the pictures of SmallIcons).
  bool MultiLineText = false;
  // The last column is at least as wide as the room the others leave in
  // the list, also when its contents are narrower.
  bool LastColumnFills = false;
  // The list keeps its rows itself and the control only asks for the rows
  // it draws (set before the list is made). Rows then cost no insert in
  // the control, which is what a list filling with many thousands of rows
  // needs; everything below works the same in both kinds.
  bool OwnerData = false;
  // An owner-data list may leave its rows' texts with the program, which
  // has them already: RowText gives the text of a row's column, and must
  // stay valid until the row is removed or the list cleared. A row added
  // with addRowFromSource holds no text itself; one set with setSubItem is
  // held, and shown instead.
  std::function<std::wstring_view(int row, int column)> RowText;

  // A column is never narrower than its heading needs: a heading that does
  // not fit the width asked for widens its column just enough.
  void addColumn(const std::wstring& text, int widthTwips, int alignment = 0);
  // Changes the header text of a column (from 0), widening the column when
  // the new heading needs it.
  void setColumnText(int column, const std::wstring& text);
  // The width of a column (from 0) in twips as it is shown; 0 for none.
  int columnWidth(int column) const;
  void setColumnWidth(int column, int widthTwips);
  // image -1: the list's first picture; kNoPicture: none at all.
  static constexpr int kNoPicture = -2;
  int addItem(const std::wstring& text, int image = -1);
  // A row with the texts of its columns, from column 0, in one step.
  int addRow(std::vector<std::wstring> texts, int image = -1);
  // A row whose texts RowText gives (owner-data lists only).
  int addRowFromSource(int image = -1);
  void setSubItem(int index, int column, const std::wstring& text);
  std::wstring itemText(int index, int column = 0) const;
  void removeItem(int index);
  void clear();
  int count() const;
  bool checked(int index) const;
  void setChecked(int index, bool checked);
  int selectedIndex() const;
  // How many rows are selected; unlike selectedIndex() it does not look at
  // every row when none is.
  int selectedCount() const;
  void setSelectedIndex(int index);
  void clearSelection();
  bool selected(int index) const;
  // Scrolls the item into view.
  void ensureVisible(int index);
  // Fits one column (from 0), or every column when `column` is -1, to its
  // contents.
  void autoSizeColumns(int column = -1);
  // Fits the columns after rows were added from `firstNew` on, measuring
  // only those rows: a column is fitted anew (over all rows) only when one
  // of them is wider than every row measured before. A list that fills
  // with many rows then costs a measure per row, not a fit per batch.
  void autoSizeColumnsForNewRows(int firstNew);
  // Holds the list's drawing while many rows are added or changed, also
  // while it is hidden; the list is drawn once, when the last hold ends.
  // Holds nest.
  void beginUpdate();
  void endUpdate();
  // The text colour of one item; items without one use the list's.
  void setItemForeColor(int index, Colour colour);
  // A ghosted item shows its picture dimmed, as a cut file does, and its
  // texts in the grey of unavailable text.
  void setItemGhosted(int index, bool ghosted);
  bool itemGhosted(int index) const;
  int itemImage(int index) const;
  // Look settings that can change while the list is shown.
  void setColumnHeaders(bool shown);
  void setBorder(bool fixedSingle);
  void setFlat(bool flat);
  // The text colour of one column in every row, before the item's own.
  void setColumnForeColor(int column, Colour colour);

  // index of the item whose check box the user changed
  std::function<void(int)> onItemCheck;
  std::function<void(int)> onItemClick;
  std::function<void(int)> onColumnClick;
  std::function<void(int)> onDblClick;
  // The right button was released over the list (index of the item under
  // the pointer, -1 for none).
  std::function<void(int)> onRightClick;
  // A key went down in the list (virtual-key code).
  std::function<void(int)> onKeyDown;

 protected:
  void create(HWND parent) override;
  LRESULT reflectNotify(NMHDR* header) override;

 private:
  // A row of an owner-data list.
  struct Row {
    std::vector<std::wstring> texts;  // from column 0; missing ones are empty
    // Which columns' texts the row holds (bit c for column c; columns from
    // 32 on always); the others come from RowText.
    std::uint32_t held = ~std::uint32_t{0};
    int image = 0;
    bool checked = false;
    bool ghosted = false;
  };
  std::vector<Row> rows_;
  int rowsShown_ = 0;  // the row count the control was last told
  int pendingSelect_ = -1, pendingShow_ = -1;  // asked for under a hold
  // Adds an owner-data row with picture `image` (as addItem takes it).
  int appendRow(Row row, int image);
  // Tells an owner-data control how many rows there are now.
  void showRowCount();
  // Tells an owner-data control at once what changed under a hold: the
  // row count, the row to select and the row to show.
  void applyHeld();
  // Marks a shown list hidden while the control is told of changes that
  // it would draw at once, noting its scroll bars as they were. endQuiet
  // shows it again; drawAfterQuiet then draws its rows and, of its frame,
  // what changed meanwhile.
  struct Quiet {
    bool wasShown = false;
    LONG_PTR style = 0;
    SCROLLINFO bars[2]{};  // horizontal, vertical
    RECT header{};         // in the list's client coordinates
  };
  Quiet beginQuiet();
  // Where the header lies in the list, empty while it is hidden.
  RECT headerPlace() const;
  void endQuiet(const Quiet& quiet);
  void drawAfterQuiet(const Quiet& quiet);
  void redrawRow(int index);
  void fillDisplayInfo(LVITEMW& item) const;
  int findRow(const LVFINDINFOW& find, int start) const;
  // The window procedure of an owner-data list, ahead of the control's;
  // its paints go through the back buffer.
  static LRESULT CALLBACK ownerDataProc(HWND, UINT, WPARAM, LPARAM);
  // What an owner-data list does itself: the user's check changes, which
  // the control leaves to it (a click on a check box, Space), and quiet
  // style changes. True when the message was handled.
  bool ownerDataMessage(UINT message, WPARAM wp, LPARAM lp, LRESULT& result);
  WNDPROC baseProc_ = nullptr;  // the control's own procedure
  // The header of an owner-data list paints through the back buffer too.
  static LRESULT CALLBACK headerProc(HWND, UINT, WPARAM, LPARAM);
  void bufferHeader();
  HWND header_ = nullptr;
  WNDPROC headerBaseProc_ = nullptr;
  bool quiet_ = false;
  void toggleCheck(int index);
  // The pixels `text` takes in the list's font (its widest line), from a
  // table of character widths kept for the font.
  int textWidth(std::wstring_view text);
  // The text of column `column` of row `index`, held or from RowText.
  std::wstring_view rowText(int index, int column) const;
  // The widest text of a column (pixels) in the rows from `first` on.
  int widestText(int column, int first);
  // Takes the list's font for the measures that follow.
  void startMeasuring();
  static constexpr std::uint16_t kUnknownWidth = 0xFFFF;
  // What a column's cells need around their text.
  int cellPadding(int column) const;
  std::vector<std::uint16_t> charWidths_;
  HFONT measuredFont_ = nullptr;
  std::vector<std::optional<Colour>> itemColours_;
  std::vector<std::optional<Colour>> columnColours_;
  void drawMultiLine(NMLVCUSTOMDRAW& draw);
  void dimGhostedPicture(NMLVCUSTOMDRAW& draw);
  // Pixels that a column needs to show `heading` whole.
  int headingWidth(const std::wstring& heading) const;
  struct Column {
    std::wstring text;
    int width, alignment;
  };
  std::vector<Column> columns_;
  bool filling_ = false;  // our own check changes raise no onItemCheck
  // The widest text measured in each column since the list was cleared
  // (pixels), for autoSizeColumnsForNewRows.
  std::vector<int> widest_;
  int updateDepth_ = 0;
  bool heldHidden_ = false;        // the list was hidden when its drawing was held
  bool changedWhileHeld_ = false;  // an owner-data row changed under a hold
};

class TreeView : public Control {
 public:
  using Node = void*;  // nullptr is the root
  ImageList* Images = nullptr;
  Node addNode(Node parent, const std::wstring& text, int image = -1);
  void clear();
  std::wstring nodeText(Node node) const;
  void expand(Node node);
  Node selected() const;
  int count() const;
  std::function<void(Node)> onNodeClick;

 protected:
  void create(HWND parent) override;
  LRESULT reflectNotify(NMHDR* header) override;
};

class TabStrip : public Control {
 public:
  // Buttons in place of tabs.
  void setButtons(bool buttons);
  void addTab(const std::wstring& text);
  int selectedTab() const;
  void setSelectedTab(int index);
  void setTabCaption(int index, const std::wstring& text);
  std::function<void()> onChange;

 protected:
  void create(HWND parent) override;
  LRESULT reflectNotify(NMHDR* header) override;

 private:
  std::vector<std::wstring> tabs_;
  int selected_ = 0;
};

}  // namespace forms
