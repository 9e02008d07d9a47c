#pragma once

namespace rf {

class ConfirmationPopup;
class SceneObject;

/// Builds the scene's yes-or-no question, closed, as the topmost window of a canvas: a title, a wrapped message, and
/// the cancel and confirm buttons. The popup itself sits beside its window, so that it runs while the window is shut.
ConfirmationPopup& BuildConfirmationPopup(SceneObject& canvas);

}  // namespace rf
