#pragma once
// A designer-edited map from text to text, saved with the component that holds it.
#include <map>
#include <string>

class StringStringDictionary : public std::map<std::string, std::string> {
 public:
  using std::map<std::string, std::string>::map;
};
