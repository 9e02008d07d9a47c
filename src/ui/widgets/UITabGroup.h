#pragma once

#include <span>
#include <vector>

#include "platform/canvas/RectTransform.h"
#include "platform/core/Event.h"

namespace rf {

class UIButton;

enum class TabOrientation : int { Horizontal = 0, Vertical = 1 };

/// A tab bar: tab buttons paired by index with content panels. Selecting a tab marks its button, slides the old panel
/// out and the new one in along the bar's axis (on scaled time), and reports the new index.
class UITabGroup : public Component {
public:
    std::vector<Ref<UIButton>> tabs;
    int defaultIndex = 0;
    bool autoDiscoverChildren = false;         ///< Takes the tab-mode buttons below it as the tabs when created.
    std::vector<Ref<RectTransform>> contents;  ///< Entries may be null; the indexes stay paired with the tabs.
    TabOrientation _orientation = TabOrientation::Horizontal;
    float _slideDistance = 80.0f;
    float _animDuration = 0.28f;

    /// Code listeners first, then the authored ones; both get the new index.
    Event<int> OnTabChanged;
    Event<int> OnTabChangedEvent;

    /// -1 for none.
    int CurrentIndex() const { return _currentIndex; }
    UIButton* CurrentTab() const;
    std::span<const Ref<UIButton>> Tabs() const { return tabs; }

    /// A button that is not one of the tabs selects nothing.
    void Select(const UIButton& tab);

    /// Animated, with the events; nothing for the current index or one out of range.
    void SelectIndex(int index) { SelectIndex(index, false); }

    /// At once, with the events, also for the current index.
    void SelectInstant(int index);

    void AddTab(UIButton* tab, RectTransform* content);

    /// Unlinks the tabs and forgets them and the panels, which stay as they are.
    void ClearTabs();

protected:
    void OnCreated() override;
    void OnStart() override;

private:
    void SelectIndex(int index, bool silent);
    void ShowTabsAtOnce();
    void ShowContentAtOnce();
    void Notify(int index);
    RectTransform* Panel(int index) const;
    void SlideOut(RectTransform& panel, float direction);
    void SlideIn(RectTransform& panel, float direction);
    static void SetHidden(RectTransform& panel);
    void ResetSlideAxis(RectTransform& panel) const;
    int Axis() const { return _orientation == TabOrientation::Horizontal ? 0 : 1; }

    int _currentIndex = -1;
};

}  // namespace rf
