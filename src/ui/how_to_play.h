// The game's rules at hand: a page from Help that a new player reads without
// leaving the game (the rules in short, the windows, the keys, what TAV, the
// casino's letters and the star badges mean, and why a button is grey).
#pragma once

#include <QDialog>

class QTextBrowser;

namespace quorbis::ui {

// The page's text (HTML).
QString HowToPlayHtml();

class HowToPlayWindow : public QDialog {
  Q_OBJECT
 public:
  explicit HowToPlayWindow(QWidget* owner);
  QTextBrowser* page() const { return page_; }

 private:
  QTextBrowser* page_;
};

}  // namespace quorbis::ui
