// A view made of views: insertion order, focus, the three event phases, modal execution.
#pragma once

#include <memory>
#include <vector>

#include "platform/tv/view.h"

namespace tv {

enum class TPhase { Focused, PreProcess, PostProcess };

class TGroup : public TView {
 public:
  explicit TGroup(const TRect& bounds);
  ~TGroup() override;

  // Inserts a view in front of the others; the group owns it.
  template <class T>
  T* Insert(std::unique_ptr<T> view) {
    T* raw = view.get();
    InsertOwned(std::unique_ptr<TView>(std::move(view)));
    return raw;
  }
  // Inserts a view the group does not own (ExecView does this).
  void InsertView(TView* view);
  // Takes a view out; gives back ownership if the group had it.
  std::unique_ptr<TView> Remove(TView* view);

  // Runs a view modally: inserts it if it belongs to nobody, selects it, runs its loop, takes it
  // out again and gives back the command that ended it. The command set is restored after.
  uint16_t ExecView(TView* view);
  uint16_t Execute() override;
  void EndModal(uint16_t command) override;

  void HandleEvent(TEvent& event) override;
  void Draw() override;
  void Redraw() override { DrawView(); }
  void ChangeBounds(const TRect& bounds) override;
  void SetState(uint16_t state, bool enable) override;
  bool Valid(uint16_t command) override;
  void Done() override;
  uint16_t GetHelpCtx() override;

  std::size_t DataSize() override;
  void GetData(std::span<TDataItem> record) override;
  void SetData(std::span<const TDataItem> record) override;

  TView* Current = nullptr;
  TPhase Phase = TPhase::Focused;
  uint16_t EndState = 0;

  void SetCurrent(TView* view);
  // Moves the focus to the next (or previous) selectable view, wrapping around.
  void SelectNext(bool forwards);
  // The view that gets the focus when the group is focused and nothing is selected yet.
  virtual TView* InitialFocus();
  // Back to front; the last one is in front.
  const std::vector<TView*>& Children() const { return children_; }
  TView* FirstThat(bool (*test)(TView*, void*), void* args) const;

 private:
  friend class TView;
  void InsertOwned(std::unique_ptr<TView> view);
  void InsertCommon(TView* view);
  void DoHandleEvent(TView* view, TEvent& event);

  std::vector<TView*> children_;
  std::vector<std::unique_ptr<TView>> owned_;
};

}  // namespace tv
