#include "windows/views/child_window_order.h"

#include <algorithm>
#include <stdexcept>

namespace kestrune {
namespace {

void CollectLabels(const Control& parent, std::vector<Label*>& labels) {
  for (Control* child : parent.Children()) {
    if (auto* label = dynamic_cast<Label*>(child)) labels.push_back(label);
    CollectLabels(*child, labels);
  }
}

bool Contains(const std::vector<Control*>& controls, const Control* control) {
  return std::find(controls.begin(), controls.end(), control) != controls.end();
}

// Every control of the window that the order does not reach. A control in
// the order with none of its own controls in it shows them itself (the
// status bar its panes); any other must have them all in it.
void FindLeftOut(const Control& parent, const std::vector<Control*>& placed,
                 std::vector<const Control*>& left_out) {
  for (const Control* child : parent.Children()) {
    if (!Contains(placed, child)) {
      left_out.push_back(child);
      continue;
    }
    const std::vector<Control*>& inside = child->Children();
    if (std::any_of(inside.begin(), inside.end(),
                    [&](const Control* c) { return Contains(placed, c); })) {
      FindLeftOut(*child, placed, left_out);
    }
  }
}

}  // namespace

std::vector<Control*> ChildWindowOrder(const Form& window,
                                       const std::vector<Control*>& window_order) {
  std::vector<Label*> labels;
  CollectLabels(window, labels);
  std::vector<Control*> order;
  auto place_labels = [&](auto belongs) {
    for (Label* label : labels) {
      if (belongs(*label) && !Contains(order, label)) order.push_back(label);
    }
  };
  for (Control* control : window_order) {
    place_labels([control](const Label& label) { return label.FocusControl() == control; });
    order.push_back(control);
    place_labels([control](const Label& label) {
      return label.FocusControl() == nullptr && label.Parent() == control;
    });
  }
  place_labels([](const Label&) { return true; });

  std::vector<const Control*> left_out;
  FindLeftOut(window, order, left_out);
  if (!left_out.empty()) {
    throw std::logic_error("no window for control " + left_out.front()->Name());
  }
  return order;
}

}  // namespace kestrune
