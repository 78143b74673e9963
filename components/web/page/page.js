'use strict';

// The windowing system of the program, which runs whole in a dedicated
// worker: the page makes the elements the worker tells it of, shows what it
// posts and posts back the presses of its buttons and the sizes the browser
// gives its forms. The worker draws synchronously; its messages come here
// while it draws.
const worker = new Worker('mandelbrot.js');
// What the page has made, by the worker's numbers.
const elements = new Map();
// A paint box's picture at the worker's resolution, which is put on the
// paint box's <canvas> at the device's.
const pictures = new Map();

const post = (message) => worker.postMessage(message);

function showError(text) {
    const box = document.createElement('div');
    box.className = 'error';
    box.setAttribute('role', 'alert');
    box.textContent = 'mandelbrot: ' + text;
    document.body.append(box);
}

function deviceScale() {
    return window.devicePixelRatio || 1;
}

// The canvas's backing store at the device's resolution, each of the
// picture's pixels a block of device pixels, not smoothed.
function fitBackingStore(canvas) {
    const scale = deviceScale();
    canvas.width = Math.round(canvas.clientWidth * scale);
    canvas.height = Math.round(canvas.clientHeight * scale);
    const context = canvas.getContext('2d');
    context.imageSmoothingEnabled = false;
    context.drawImage(pictures.get(canvas), 0, 0, canvas.width, canvas.height);
}

function showPicture(canvas, left, top, width, height) {
    const context = canvas.getContext('2d');
    const scaleX = canvas.width / pictures.get(canvas).width;
    const scaleY = canvas.height / pictures.get(canvas).height;
    const x = Math.floor(left * scaleX);
    const y = Math.floor(top * scaleY);
    const right = Math.ceil((left + width) * scaleX);
    const bottom = Math.ceil((top + height) * scaleY);
    context.imageSmoothingEnabled = false;
    // What the worker leaves transparent shows the form's background.
    context.clearRect(x, y, right - x, bottom - y);
    context.drawImage(pictures.get(canvas), x / scaleX, y / scaleY, (right - x) / scaleX, (bottom - y) / scaleY,
        x, y, right - x, bottom - y);
}

// A change of the device's scale (a zoom, another monitor) gives every
// canvas a backing store at the new one.
function watchDeviceScale() {
    matchMedia(`(resolution: ${deviceScale()}dppx)`).addEventListener('change', () => {
        for (const canvas of pictures.keys())
            fitBackingStore(canvas);
        watchDeviceScale();
    }, { once: true });
}
watchDeviceScale();

function createButton(id) {
    const button = document.createElement('button');
    button.type = 'button';
    button.tabIndex = -1;
    button.addEventListener('click', () => post({ kind: 'click', id }));
    return button;
}

function createPaintBox() {
    const canvas = document.createElement('canvas');
    canvas.setAttribute('role', 'img');
    pictures.set(canvas, document.createElement('canvas'));
    return canvas;
}

const handlers = {
    createForm({ id }) {
        const form = document.createElement('div');
        form.className = 'form';
        new ResizeObserver(() => post({ kind: 'clientSize', id, width: form.clientWidth, height: form.clientHeight }))
            .observe(form);
        elements.set(id, form);
    },
    createControl({ id, formId, element }) {
        const control = element === 'button' ? createButton(id) : createPaintBox();
        elements.get(formId).append(control);
        elements.set(id, control);
    },
    bounds({ id, left, top, width, height }) {
        const element = elements.get(id);
        element.style.width = `${width}px`;
        element.style.height = `${height}px`;
        // A form's position is its frame's on a desktop: the page has none.
        if (element.className === 'form')
            return;
        element.style.left = `${left}px`;
        element.style.top = `${top}px`;
        const picture = pictures.get(element);
        if (picture) {
            const kept = document.createElement('canvas');
            kept.width = width;
            kept.height = height;
            kept.getContext('2d').drawImage(picture, 0, 0);
            pictures.set(element, kept);
            fitBackingStore(element);
        }
    },
    text({ id, text }) {
        const element = elements.get(id);
        if (element.className === 'form')
            document.title = text;
        else
            element.textContent = text;
    },
    accessibleTexts({ id, name, description }) {
        const canvas = elements.get(id);
        if (name)
            canvas.setAttribute('aria-label', name);
        if (description) {
            const text = document.createElement('div');
            text.id = `description-${id}`;
            text.hidden = true;
            text.textContent = description;
            canvas.after(text);
            canvas.setAttribute('aria-describedby', text.id);
        }
    },
    tabOrder({ id, ids }) {
        const order = ids.map((control) => elements.get(control));
        for (const control of order)
            control.tabIndex = 0;
        // Tab and Shift+Tab move the focus through the form's controls in the
        // layout's order, round and round as in a desktop's window, never to
        // the browser's own.
        elements.get(id).addEventListener('keydown', (event) => {
            const at = order.indexOf(document.activeElement);
            if (event.key !== 'Tab' || at < 0)
                return;
            event.preventDefault();
            order[(at + (event.shiftKey ? order.length - 1 : 1)) % order.length].focus();
        });
    },
    show({ id }) {
        const form = elements.get(id);
        document.body.append(form);
        for (const canvas of form.querySelectorAll('canvas'))
            fitBackingStore(canvas);
        // As on a desktop, the window shown takes the focus, which goes to its
        // first control that takes it.
        const first = form.querySelector('button[tabindex="0"]');
        if (first)
            first.focus();
    },
    paint({ id, left, top, width, height, pixels }) {
        const canvas = elements.get(id);
        pictures.get(canvas).getContext('2d').putImageData(new ImageData(pixels, width, height), left, top);
        showPicture(canvas, left, top, width, height);
    },
    error({ text }) {
        showError(text);
    },
};

worker.onmessage = (event) => handlers[event.data.kind](event.data);
worker.onerror = (event) => showError(event.message || 'the program cannot start in this browser');
