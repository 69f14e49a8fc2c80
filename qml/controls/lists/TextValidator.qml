import QtQuick

// The input rule of a text field, chosen by validatorType (TextEditBase.ValidatorType);
// the whole text must match it. Characters outside the rule cannot be typed.
RegularExpressionValidator {
    property int validatorType: TextEditBase.Default

    regularExpression: validatorType === TextEditBase.IpAddress ? /[0-9.]+/
                     : validatorType === TextEditBase.SSID ? /[A-Za-z0-9_ -]{0,40}/
                     : validatorType === TextEditBase.Numerical ? /[0-9]{0,4}/
                     : /[A-Za-z0-9 .*\-–—!&'‘’()+,\/:=?_@]+/
}
