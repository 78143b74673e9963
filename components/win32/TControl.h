#pragma once

#include "ComponentLayer.h"
#include "TObject.h"

#include <map>
#include <string>

class TForm;

// What every control on a form has: its name, its place in the form's client
// area, and the values its layout keeps as data only.
class TControl : public TObject {
public:
    explicit TControl(TForm& parent)
        : m_parent(parent)
    {
    }

    TForm& Parent() const { return m_parent; }
    const std::string& Name() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    virtual void SetBounds(int left, int top, int width, int height);
    std::map<std::string, StoredValue>& Data() { return m_data; }

private:
    TForm& m_parent;
    std::string m_name;
    int m_left { 0 };
    int m_top { 0 };
    int m_width { 0 };
    int m_height { 0 };
    std::map<std::string, StoredValue> m_data;
};
