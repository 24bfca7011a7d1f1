#pragma once
// The global pointer of a form that is made when it is first used rather than at start-up.
// It reads like the plain pointer it replaces: `->`, `*`, conversion to `Form*` and tests
// against null make the form when it is not there yet (so a caller never sees it missing),
// while assigning a form or nullptr, comparing with a form and Made() only look.
#include <cstddef>

namespace platform::qt {

// Whether form pointers make their forms on use: on from the program's start-up until its forms
// are destroyed, so that no form is made during or after shutdown, nor in a test that sets
// its pointers itself.
class FormMaking {
 public:
  static bool On() { return on_; }
  static void Start() { on_ = true; }
  static void Stop() { on_ = false; }

 private:
  static inline bool on_ = false;
};

template <typename Form>
Form* MakeForm() {
  return new Form();
}

template <typename Form>
class FormPointer {
 public:
  // Defined where the form's class is whole, since that is where its maker is taken.
  constexpr FormPointer() : maker_(&MakeForm<Form>) {}
  FormPointer(const FormPointer&) = delete;
  FormPointer& operator=(const FormPointer&) = delete;

  // A constructor sets its own pointer, a destructor clears it; tests set stand-ins.
  FormPointer& operator=(Form* form) {
    form_ = form;
    return *this;
  }

  // The form when it has been made, without making it.
  Form* Made() const { return form_; }

  // The form, made first when making is on and it is not there yet. While its constructor
  // runs the pointer reads as it did before: what the constructor has set, else null.
  Form* Get() const {
    if (form_ == nullptr && !making_ && FormMaking::On()) {
      making_ = true;
      struct Done {
        bool& flag;
        ~Done() { flag = false; }
      } done{making_};
      Form* made = maker_();
      form_ = made;
    }
    return form_;
  }

  operator Form*() const { return Get(); }
  Form* operator->() const { return Get(); }
  Form& operator*() const { return *Get(); }

  friend bool operator==(const FormPointer& pointer, std::nullptr_t) {
    return pointer.Get() == nullptr;
  }
  friend bool operator==(const FormPointer& pointer, Form* form) {
    return pointer.form_ == form;
  }

 private:
  Form* (*maker_)();
  // Set once made; the pointer stands for the form, which is always there to be had.
  mutable Form* form_ = nullptr;
  mutable bool making_ = false;
};

}  // namespace platform::qt
