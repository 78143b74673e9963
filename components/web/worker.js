// The worker's side of the page's messages: the worker's event loop delivers
// each between the program's handlers, so that a press during a drawing
// waits for it to end.
self.onmessage = (event) => {
    const message = event.data;
    if (message.kind === 'click')
        Module['_mandelbrot_click'](message.id);
    else if (message.kind === 'clientSize')
        Module['_mandelbrot_client_size'](message.id, message.width, message.height);
};
