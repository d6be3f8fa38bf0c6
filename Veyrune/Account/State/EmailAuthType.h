#pragma once

// Which e-mail form the sign-in screen shows.
enum class EmailAuthType { SignIn, SignUp };
