// The whole state of a game: the player, square and card records, the decks
// and every game-wide variable, under the names the rules use. One `Game`
// object holds it; every subsystem reads and writes that one copy.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "state/fixed_text.h"
#include "state/money.h"
#include "state/rng.h"

namespace quorbis {

class FrontEnd;
class QuietFrontEnd;

// Colours are 32-bit RGB values with red in the low byte.
using Rgb = uint32_t;
constexpr Rgb RGB(uint32_t r, uint32_t g, uint32_t b) {
  return r | (g << 8) | (b << 16);
}
constexpr uint32_t RedOf(Rgb c) {
  return c & 0xFF;
}
constexpr uint32_t GreenOf(Rgb c) {
  return (c >> 8) & 0xFF;
}
constexpr uint32_t BlueOf(Rgb c) {
  return (c >> 16) & 0xFF;
}

constexpr Rgb kUnownedColor = RGB(80, 80, 80);

constexpr int kSquareCount = 48;    // squares 0..47 on the board
constexpr int kScratchSquare = 48;  // "Temp Asset": borrowed for payments between players
constexpr int kMaxPlayers = 4;
constexpr int kPlayerRecords = 8;  // 0..3 players, 4..7 working room for the seating shuffle
constexpr int kDeckSize = 16;

// What happens on landing on a square (`Square::Kind`).
enum class SquareKind : int32_t {
  Property = 0,
  Tax = 1,
  Bank = 2,
  Casino = 3,
  Luck = 4,
  Nothing = 5,  // GO and Free Park
  Chance = 6,
  GoIntoJail = 7,
  Jail = 8,  // just visiting
};

// `Square::TrustType`: which kind of group a property belongs to.
enum class TrustKind : int32_t {
  Building = 0,  // member of a colour group
  Trust = 1,     // member of a four-member trust
  Utility = 2,
};

// Computer player levels (`Player::Level`). Master looks ahead (robot/master.h);
// where it has no judgement of its own it plays as Hard. The numbers are those
// saved games hold.
enum class RobotLevel : int32_t { Easy = 0, Normal = 1, Hard = 2, Master = 3 };

// Disposal kinds shared by DisposeAsset, ManageMode and the asset dialog.
enum class DisposeKind : int32_t { Sell = 0, Mortgage = 1, Unmortgage = 2, Upgrade = 3 };

// How the asset dialog's "&Done" carries a person's turn on once the debt it
// was opened for is settled. The numbers are those saved games hold.
enum class ResumePoint : int32_t {
  None = -1,           // the dice window, at the end of the turn
  BankSettlement = 1,  // the bank's settlement waiting below the dialog goes on
  AfterCard = 4,       // what the card's move left to do
  TurnStart = 8,       // the turn starts again: its jail window or throw
};

// Where the game stands and, in a running game, where its current turn
// stands: one value, so that no mix of flags can say two things at once (a
// throw under way in a game that has ended, a game both running and over).
enum class TurnPhase : uint8_t {
  NoGame,          // no game has started at this table yet
  AwaitingAction,  // the current player's turn waits: for his throw, a window's answer, its end
  ThrowUnderWay,   // his throw or a card's move, from the click until the landing is settled
  GameOver,        // the game has ended: a winner, QUIT or EXIT
};

// What the dice window offers the current player.
enum class DiceWindowMode : int32_t { Throw = 0, EndTurn = 1 };

struct Point {
  int32_t X = 0;
  int32_t Y = 0;
  bool operator==(const Point&) const = default;
};

struct Player {
  int32_t Ranking = 0;
  FixedText<12> Name;
  int32_t Icon = 0;
  int32_t ColorIndex = 0;
  bool IsRobot = false;
  int32_t Position = 0;
  Dollars Cash = 0;
  Dollars TAV = 0;
  Dollars Worth = 0;
  RobotLevel Level = RobotLevel::Easy;
  Rgb Color = 0;
  bool Bankrupt = false;
  Dollars Deposit = 0;
  Dollars Loan = 0;
  bool PassedGo = false;
  bool InJail = false;
  int16_t JailTurns = 0;
  int16_t JailCards = 0;
};

struct Square {
  int32_t Owner = -1;
  Dollars Price = 0;
  Currency UpgradeCost;
  Currency BaseRent;
  Currency Rent;
  int32_t StarClass = 0;
  TrustKind TrustType = TrustKind::Building;
  bool CanUpgrade = false;
  bool TrustComplete = false;
  SquareKind Kind = SquareKind::Property;
  bool Mortgaged = false;
};

struct Card {
  Dollars Amount = 0;
  bool Used = false;
};

// The state the rules play on: money, positions, holdings, jail, squares'
// owners, levels, mortgages and rents, the decks, where the turn stands and
// the random generator. A plain value with no texts to allocate, no pixels and
// no window state, so that a computer player looking ahead copies it as bytes
// and a saved game writes it whole. Field names follow the rules' vocabulary
// so that every rule reads as it is written.
struct GameState {
  // Records.
  std::array<Player, kPlayerRecords> Players{};
  std::array<Square, kSquareCount + 1> Squares{};
  std::array<Card, kDeckSize> LuckCards{};
  std::array<Card, kDeckSize> ChanceCards{};

  // Game-wide state.
  int32_t PlayerCount = 0;
  int32_t CurPlayer = 0;
  int32_t CurSquare = 0;
  TurnPhase Phase = TurnPhase::NoGame;
  bool GameOver() const { return Phase == TurnPhase::GameOver; }
  bool GameRunning() const {
    return Phase == TurnPhase::AwaitingAction || Phase == TurnPhase::ThrowUnderWay;
  }
  // A throw (or a card's move) is under way and its landing not yet settled:
  // the current player cannot throw again.
  bool Rolling() const { return Phase == TurnPhase::ThrowUnderWay; }
  // A new or resumed game: its current player's turn waits for him.
  void StartPlay() { Phase = TurnPhase::AwaitingAction; }
  // The game has ended; nothing of it runs on.
  void EndPlay() { Phase = TurnPhase::GameOver; }
  // The current player's throw starts, or its landing is settled. Only a
  // running game's turn moves on: a game that has ended stays over.
  void SetRolling(bool rolling) {
    if (GameRunning()) Phase = rolling ? TurnPhase::ThrowUnderWay : TurnPhase::AwaitingAction;
  }
  bool Moving = false;
  bool DebtPending = false;
  ResumePoint ResumeAfterManage = ResumePoint::None;
  bool JailTurnOver = false;
  int16_t CardDeck = 0;
  int32_t CardIndex = 0;
  DiceWindowMode DiceMode = DiceWindowMode::Throw;
  int32_t LastDice = 0;
  Dollars Salary = 0;
  Dollars TotalPrice = 0;
  Dollars LoanLimit = 0;
  DisposeKind ManageMode = DisposeKind::Sell;
  Dollars RobotBase = 100;  // computer players' cash reserve

  // --- Turn engine (engine/) -------------------------------------------------
  // A payer whose shortfall arose outside his own turn (a card payment to the
  // drawer) settles it before his next throw.
  std::array<bool, kPlayerRecords> ShortfallAtTurnStart{};
  // Engine entry points running on the stack. The end of a game (back to the
  // title screen, or closing the program) waits until they have unwound, so
  // that it runs once and never under a turn that is still moving.
  int32_t TurnDepth = 0;
  // The game (by GameEpoch) whose end has run, and the one the player quit.
  uint64_t EndedEpoch = 0;
  uint64_t QuitEpoch = 0;
  // The player and square the open property dialog was opened for: a click
  // acts only for them.
  int32_t PropertyPlayer = -1;
  int32_t PropertySquare = -1;

  // --- Economy (economy/) ------------------------------------------------------
  // Whom each player's open debt is owed to (-1 the bank) and why (a
  // DebtCause), written whenever a person is left short. Giving up hands the
  // squares to that creditor, whatever square the player stands on by then.
  std::array<int32_t, kPlayerRecords> DebtCreditor{-1, -1, -1, -1, -1, -1, -1, -1};
  std::array<int32_t, kPlayerRecords> DebtReason{};
  // The asset dialog: the player it was opened for (its clicks act for him
  // alone), whether it was opened modal for a loan repayment, and whether it
  // hid the property dialog, which comes back when it closes.
  int32_t ManagePlayer = -1;
  bool ManageModal = false;
  bool ManageHidProperty = false;
  // What each player holds, as sets of squares (bit s for square s of the
  // board; the scratch square is never counted): the squares he owns, and
  // those of them under a mortgage. Every rule that changes an owner or a
  // mortgage goes through SetOwner / SetMortgaged (state/holdings.h), so that
  // the computer players and the group tests read a few bits instead of
  // walking the board.
  std::array<uint64_t, kPlayerRecords> OwnedSquares{};
  std::array<uint64_t, kPlayerRecords> MortgagedSquares{};
  // The buildings of the colour groups each player holds whole, kept with
  // OwnedSquares: a computer player asks for them after every landing, and
  // ownership changes far less often.
  std::array<uint64_t, kPlayerRecords> WholeGroupSquares{};
  // Squares the bank took back from a bankrupt player: the property dialog
  // names the bank as their owner until somebody buys them.
  uint64_t BankHeldSquares = 0;
  // The worths the players' rankings were last worked out from, for the first
  // RankedCount players (-1: not yet in this game). UpdateRanking runs after
  // every change of money and ranks again only when a worth moved.
  std::array<Dollars, kPlayerRecords> RankedWorth{};
  int32_t RankedCount = -1;
  // The bank dialog's page: -1 the front page, else the business chosen
  // (0 deposit, 1 withdrawal, 2 loan).
  int32_t BankBusiness = -1;

  // --- Cards, casino and jail (cards/) -----------------------------------------
  // The card window: who drew the card, whether it has been played yet (its
  // OK shows only then), and a number that tells the window's own timed step
  // from one left over by a window closed early.
  int32_t CardPlayer = -1;
  bool CardApplied = false;
  uint32_t CardWindowSerial = 0;
  // The nearest-utility card raises the utility's multiplier to 10 for the
  // one landing it causes; the old value waits here until that landing is
  // settled. KeptUtilitySquare is -1 when nothing is kept.
  int32_t KeptUtilitySquare = -1;
  int32_t KeptUtilityOwner = -1;
  Currency KeptUtilityRent;
  uint64_t KeptUtilityEpoch = 0;
  // The casino window: the chosen field (-1 none), the field the total
  // satisfies (-2 none), the stake and the total shown after the throw (0
  // before it, -1 while the dice roll). The window is the current player's.
  int32_t BetChoice = -1;
  int32_t BetOutcome = -2;
  Dollars BetAmount = 0;
  int32_t BetTotal = 0;
  // The jail window's player; its buttons act only for him.
  int32_t JailPlayer = -1;

  // Counts games started in this run; work posted for one game is dropped
  // when it runs after another game has started.
  uint64_t GameEpoch = 0;

  // The one random generator of the game.
  Rng rng;
};

static_assert(std::is_trivially_copyable_v<GameState>,
              "the rules' state is copied as bytes by the look-ahead and the saves");
static_assert(sizeof(GameState) <= 8192, "the rules' state stays a few KB");

// Where a square sits on the board picture, in board pixels.
struct ScreenRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

enum class DebtCause;  // front_end.h
enum class Sound;      // front_end.h

// A landing's rent told in a tip where somebody reads it: the step after the
// landing shows the tip, and what follows it (a debt left open, or the
// payer's bankruptcy) once it has closed.
struct OwedRentTip {
  bool owed = false;
  int32_t payer = -1;
  int32_t creditor = -1;
  DebtCause cause{};
  std::string text;

  // Back to no tip, as a new one would be, keeping the text's storage: done
  // at every turn's start, where building a new one and freeing it cost more
  // than the turn's other bookkeeping.
  void Clear() {
    owed = false;
    payer = -1;
    creditor = -1;
    cause = {};
    text.clear();
  }
};

// Something a rule showed or played while its showing was left to the steps
// after it (ShowingLeftToNextStep), in the order it came.
struct OwedShowing {
  enum class Kind : uint8_t {
    Tip,          // `text` for `seconds`, its history line already written
    Sound,        // `sound`, played without waiting
    SoundWaited,  // `sound`, waited for
    SoundLooped,  // `sound`, looped until stopped (the walk's, on again after a stop)
    RentTip,      // the tip of `Game::RentTip`, then what follows it
  };
  Kind kind = Kind::Tip;
  Sound sound{};
  int32_t seconds = 1;
  std::string text;
};

// One session of the program around the rules' state: what the windows,
// options, folders and the board's layout keep. The rules see it only to
// reach the front end and the windows' open flags.
struct Game : GameState {
  // Names typed in the set-up dialog, one per column; outlive a game.
  std::array<FixedText<12>, kMaxPlayers> PlayerNames{};
  bool ExitRequested = false;
  // The game menu is open or the game is hidden: moving tokens wait.
  bool Paused = false;
  // Set while a rule runs whose tips and sounds the steps after it show and
  // play (ShowingLeftToNextStep, ShowOwedThen); what it left, in order.
  bool ShowingLeftToStep = false;
  std::vector<OwedShowing> Owed;
  OwedRentTip RentTip;
  int32_t HoverSquare = -1;

  // Options, set to their defaults at every start and changed for the run only.
  bool Mute = false;
  bool MusicOff = false;
  bool SoundOff = false;
  int32_t Volume = 5;
  int32_t VideoOption = 5;
  int32_t WindowMaximized = 2;
  int32_t WindowWidth = 1024;
  int32_t WindowHeight = 768;

  // Folders, each ending in "/".
  std::string AppPath;
  std::string WavPath;
  std::string MapPath;
  std::string BackMusicFile;
  std::string BeginMusicFile;

  // Windows that are loaded (true from load to unload). The boss key re-shows
  // windows by them and leaving a game closes windows by them.
  bool SetupDialogOpen = false;
  bool DiceDialogOpen = false;
  bool BankDialogOpen = false;
  bool BetDialogOpen = false;
  bool CardDialogOpen = false;
  bool DetailDialogOpen = false;
  bool JailDialogOpen = false;
  bool ManageDialogOpen = false;
  bool HoverCardOpen = false;
  bool TipWindowOpen = false;
  bool OptionDialogOpen = false;
  bool HelpDialogOpen = false;
  bool AboutDialogOpen = false;
  bool IconDialogOpen = false;
  bool PopMenuOpen = false;

  // False where no panel shows worths and rankings (a simulation): they are
  // then worked out once, when the winner is chosen, rather than after every
  // change of money.
  bool RankingShown = true;
  // False where nobody sees the board and the panels (a simulation, a
  // computer player's look-ahead): the screen refreshes after a change of
  // money then do only what the rules need of them, holding the balances
  // under the ceiling; the action bar, the panels, the turn markers and the
  // dice on the board are left alone.
  bool ScreenShown = true;

  // The casino window's flashing frame and the text of its stake box.
  int32_t FlashStep = 1;
  std::string BetAmountText = "10";

  // The board's layout, written by the renderer whenever it lays the board
  // out: each square's place, and each token lane's point on every square.
  std::array<ScreenRect, kSquareCount> SquareRects{};
  std::array<std::array<Point, kSquareCount>, kMaxPlayers> TokenPos{};

  // Windows, sounds, pauses and event pumping; never null while a game runs.
  FrontEnd* ui = nullptr;
  // The same front end where it is a quiet one (the simulator's), for the
  // engine to call without a virtual call. Heeded only while it is `ui`: a
  // copy of the game given a front end of its own falls back on `ui`.
  QuietFrontEnd* Quiet = nullptr;
};

// Option defaults and the reserve, as set at every program start.
void SetOptionDefaults(Game& g);

// Who a square belongs to, as the property dialog names him ("Bank" for a
// square the bank took back from a bankrupt player, empty when unowned).
std::string OwnerName(const GameState& g, int square);
// The colour a square's label is drawn in: its owner's, grey when a property
// is unowned, black otherwise.
Rgb SquareColor(const GameState& g, int square);

}  // namespace quorbis
