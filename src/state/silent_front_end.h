// A front end that shows, plays and waits for nothing: for games played
// where nobody watches (the simulator, a computer player's look-ahead).
// Derive from it and override only what such a game needs.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "state/front_end.h"

namespace quorbis {

class SilentFrontEnd : public FrontEnd {
 public:
  void ShowWindow(GameWindow, WindowMode) override {}
  void CloseWindow(GameWindow) override {}
  void MessageBox(std::string_view, std::string_view) override {}
  bool WantsText() const override { return false; }
  void ShowTip(std::string_view, int) override {}
  void AddHistory(std::string_view) override {}
  void PlayWave(Sound, WaveMode) override {}
  void StopWave() override {}
  void PlayMusic(Music) override {}
  void Pause(int) override {}
  void ProcessEvents() override {}
  void Post(std::function<void()>, int) override {}
  void PostCall(PostedCall, Game&, uint64_t, int) override {}
  bool Animates() const override { return false; }
  bool WalkToken(const Game&, const TokenStretch&, const std::function<bool()>&) override {
    return true;
  }
  void PlaceToken(const Game&, int, int) override {}
  void EraseToken(int) override {}
  void DrawDice(int) override {}
  void DrawMap() override {}
  void RefreshGame() override {}
  void CurrentPlayer(int) override {}
  void ExchangePic(int) override {}
  void SetTurnMarker(int, bool) override {}
  void ShowBankruptButton(bool) override {}
  void UpdateActionMenu(const ActionMenuState&) override {}
  void MarkBankrupt(int) override {}
  void ShowWinner(int) override {}
  void ShowGameScreen() override {}
  void HideGameScreen() override {}
  void ReturnToTitle() override {}
  void CloseMainWindow() override {}
};

}  // namespace quorbis
